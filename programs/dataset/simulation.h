#pragma once

#include "dataset/outputs.h"

namespace vintara {

// Simulates the cross of the parameters on their map and QTL model, and writes its last line. With
// interactive crosses, the user makes further lines at the console and chooses which to write.
void simulate(ParamRecord& params, Outputs& outputs);

}  // namespace vintara
