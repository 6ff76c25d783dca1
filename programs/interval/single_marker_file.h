// Reading Kolvane's results.
#pragma once

#include <optional>
#include <string>

#include "genetics/genetic_map.h"

namespace vintara {

// The likelihood ratios [chromosome][marker] of the trait's latest finished section, as a later run
// replaces what an earlier one wrote (with a notice). Nothing when there is no such file or
// section. Refused are a section that is damaged or does not fit the map, and a file in which all
// those of the trait are unfinished.
std::optional<Matrix<double>> read_lr_results(const std::string& path, const GeneticMap& map,
                                              int trait);

}  // namespace vintara
