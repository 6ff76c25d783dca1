// Whether what the resamplings of Emtoran give was made for the curves that Sardeen reads.
#pragma once

#include <optional>

#include "estimation/inputs.h"
#include "estimation/permutation_summary.h"
#include "estimation/sums_summary.h"

namespace vintara {

// Notes a permutation threshold, which is of the test of all effects against none, where it cuts
// the curve of another test; and permutations or sums made under another window or number of
// background markers than the scan of their trait.
void check_resamplings(const ParamRecord& params, const Inputs& inputs,
                       const std::optional<PermutationTest>& permutations,
                       std::initializer_list<const std::optional<LatestSums>*> sums);

}  // namespace vintara
