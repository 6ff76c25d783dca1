// The F test between two least-squares fits, of which the larger contains the smaller.
#pragma once

#include <span>

#include "base/array.h"

namespace vintara {

// Trait values about their mean, scaled to a sum of squares of 1: value = mean + sd sqrt(n) y.
// Every residual sum of squares is then a share of the total, whatever the trait's unit.
struct StandardTrait {
    Array<double> y;  // all 0 for a trait without variance
    double mean = 0.0;
    double sd = 0.0;  // with divisor n
};

StandardTrait standardise_trait(std::span<const double> values);

// No fit leaves less than this share, so that an exact fit has the largest F, and a finite one.
inline constexpr double rss_floor = 1e-12;

// The sums of squares are those of a StandardTrait.
struct NestedFits {
    double rss_small = 0.0;
    double rss_large = 0.0;
    // Directions that the larger model has more, not columns: one that depends on the others adds
    // none.
    int added_df = 1;
    int residual_df = 0;  // of the larger model
};

// rss_small / rss_large, and at least 1. Without residual degrees of freedom it is 1.
double rss_ratio(const NestedFits& fits);

// (rss_ratio - 1) residual_df. It is not divided by added_df.
double f_statistic(const NestedFits& fits);

// The probability of a larger F when the added columns have no effect; 1 when they add nothing.
double f_probability(const NestedFits& fits);

}  // namespace vintara
