// How large the markers' likelihood ratios get when the trait values are dealt out at random.
#pragma once

#include <array>
#include <functional>
#include <vector>

#include "numeric/statistics.h"
#include "regression/single_marker/regression_work.h"

namespace vintara {

struct MarkerPermutations {
    int permutations = 0;
    std::vector<int> counts;  // for each marker, the permutations that exceeded its observed LR
    std::array<PermutationLevel, 4> levels;  // of the largest LR in the genome
};

// `values` is [1..N]; missing values are permuted with the others. `announce` is called with the
// number of each permutation before it is made.
MarkerPermutations permute_trait(const Predictors& predictors, const Array<double>& values,
                                 int permutations, const std::function<void(int)>& announce);

}  // namespace vintara
