// Writing simulated lines. Both writers refuse a line with a trait value that no data set can hold.
#pragma once

#include "dataset/outputs.h"
#include "dataset/population.h"

namespace vintara {

// The line of that number, in the run's output format.
void write_line(const Population& population, int number, Outputs& outputs);

// The QTL genotypes of the parent whose markers count, and after them the last line in the
// standard format, whatever the run's output format is.
void write_four_allele_cross(const Population& population, Outputs& outputs);

}  // namespace vintara
