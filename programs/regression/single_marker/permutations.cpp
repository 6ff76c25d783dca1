#include "regression/single_marker/permutations.h"

#include <algorithm>
#include <numeric>

#include "numeric/random.h"
#include "regression/single_marker/scan.h"

namespace vintara {
namespace {

// A trait with few distinct values often gives the observed statistic again, from sums taken in
// another order. The comparison is made on the unexplained share 1 / ratio, whose rounding error
// is the same for weak and for strong effects.
bool exceeds(double ratio, double observed_ratio) {
    constexpr double rounding = 1e-12;
    return 1.0 / ratio < 1.0 / observed_ratio - rounding;
}

// The work record is made anew only when missing values have moved to other individuals.
std::vector<double> scan_values(const Predictors& predictors, const Array<double>& values,
                                RegressionWork& work) {
    const std::vector<int> rows = rows_with_value(values);
    if (rows != work.rows) work = create_regression_work(predictors, rows);
    return marker_rss_ratios(work, trait_on_rows(values, rows));
}

// Each arrangement is a shuffle of the one before.
Array<double> next_arrangement(const Array<double>& values, Array<int>& index) {
    shuffle_int_vector(index, 1, index.last());
    Array<double> permuted = values;
    for (int i = 1; i <= index.last(); ++i) permuted[i] = values[index[i]];
    return permuted;
}

}  // namespace

MarkerPermutations permute_trait(const Predictors& predictors, const Array<double>& values,
                                 int permutations, const std::function<void(int)>& announce) {
    RegressionWork work = create_regression_work(predictors, rows_with_value(values));
    const int n = static_cast<int>(work.rows.size());
    const std::vector<double> observed = scan_values(predictors, values, work);
    Array<int> index = ivector(1, values.size());
    std::iota(index.begin(), index.end(), 1);

    std::vector<int> counts(observed.size());
    std::vector<double> maxima;
    for (int p = 1; p <= permutations; ++p) {
        announce(p);
        const std::vector<double> ratios =
            scan_values(predictors, next_arrangement(values, index), work);
        for (std::size_t j = 0; j < ratios.size(); ++j) {
            if (exceeds(ratios[j], observed[j])) ++counts[j];
        }
        maxima.push_back(lr_of_rss_ratio(std::ranges::max(ratios), n));
    }
    heap_sort(maxima);
    return {permutations, counts, permutation_levels(maxima)};
}

}  // namespace vintara
