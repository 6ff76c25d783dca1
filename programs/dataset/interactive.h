#pragma once

#include "dataset/outputs.h"
#include "dataset/population.h"

namespace vintara {

// Asks for crosses between the lines, and for lines to write, until an answer ends it. `nn` gets
// every number of offspring that the user gives.
void make_interactive_crosses(Population& population, int& nn, Outputs& outputs);

}  // namespace vintara
