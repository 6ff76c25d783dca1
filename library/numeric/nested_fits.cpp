#include "numeric/nested_fits.h"

#include <algorithm>
#include <cmath>

#include "numeric/special_functions.h"
#include "numeric/vectors.h"

namespace vintara {

// Taking the first value off makes a constant trait exactly 0, and dividing by the largest
// difference keeps the sums in range.
StandardTrait standardise_trait(std::span<const double> values) {
    if (values.empty()) return {};
    Array<double> y(std::vector<double>(values.begin(), values.end()));
    for (double& value : y) value -= values.front();
    const double unit = std::abs(y[index_of_max_abs(y)]);
    if (unit == 0.0) return {y, values.front()};

    for (double& value : y) value /= unit;
    const double centre = sum_vector(y) / y.size();
    for (double& value : y) value -= centre;
    const double length = euclidean_norm(y);
    scale_vector(1.0 / length, y);
    return {y, values.front() + unit * centre, unit * (length / std::sqrt(y.size()))};
}

double rss_ratio(const NestedFits& fits) {
    if (fits.residual_df < 1) return 1.0;
    return std::max(1.0, fits.rss_small / std::max(fits.rss_large, rss_floor));
}

double f_statistic(const NestedFits& fits) {
    return (rss_ratio(fits) - 1.0) * std::max(fits.residual_df, 0);
}

// residual_df / (residual_df + F) is 1 / rss_ratio.
double f_probability(const NestedFits& fits) {
    if (fits.added_df < 1) return 1.0;
    return BETAI(0.5 * fits.residual_df, 0.5 * fits.added_df, 1.0 / rss_ratio(fits));
}

}  // namespace vintara
