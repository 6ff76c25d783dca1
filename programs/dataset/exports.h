// A data set as a program for a statistics package, which fits a one-way analysis of variance of
// every trait on every other trait and every marker. The map must have all its names.
#pragma once

#include <string>

#include "base/output_file.h"
#include "genetics/individual.h"

namespace vintara {

// For R and S-PLUS.
void write_r_script(const GeneticMap& map, const Individuals& individuals, OutputFile& file);

// The stem, without its directory, names the data step.
void write_sas_program(const std::string& stem, const GeneticMap& map,
                       const Individuals& individuals, OutputFile& file);

}  // namespace vintara
