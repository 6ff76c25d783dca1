#pragma once

#include <string>
#include <vector>

#include "dataset/data_set.h"

namespace vintara::test {

// One chromosome with these markers, 10 cM apart.
GeneticMap map_of(const std::vector<std::string>& marker_names);

// From a file in the standard format and its map file.
DataSet load_data_set(const std::string& name, const std::string& map_name = "vintara.map");

// The contents as a text to compare. Each individual gives its genotypes as the letters A, H, B, D,
// C and -, then its traits with "." for a missing one, then its other traits: "AH 1.5 f | B- . m".
std::string summary(const Individuals& individuals);

}  // namespace vintara::test
