/*
 * Compares the special functions, the LOD conversions, the sample moments and the permutation
 * thresholds with closed forms or results worked out by hand. The inputs include the ends of the
 * ranges and sizes at which a direct formula would overflow or lose its digits.
 */
#include "numeric/statistics.h"

#include <cmath>
#include <numbers>
#include <numeric>

#include "numeric/special_functions.h"
#include "support/files.h"

namespace vintara::test {
namespace {

TEST(SpecialFunctions, AgreeWithClosedForms) {
    for (const double x : {0.5, 1.0, 2.0, 7.3, 2500.0}) {
        EXPECT_NEAR(log_gamma(x), std::lgamma(x), 1e-8);
    }
    for (const double x : {0.0, 0.01, 0.4, 0.97, 1.0}) {
        EXPECT_NEAR(BETAI(0.5, 0.5, x), 2 / std::numbers::pi * std::asin(std::sqrt(x)), 1e-6);
        EXPECT_NEAR(BETAI(2, 3, x), x * x * (6 - 8 * x + 3 * x * x), 1e-6);
        EXPECT_NEAR(BETAI(250, 1, x), std::pow(x, 250), 1e-6);
    }
    for (const double x : {0.0, 0.2, 1.5, 2.0, 30.0}) {
        EXPECT_NEAR(GAMMP(1.0, x), 1 - std::exp(-x), 1e-6);
        EXPECT_NEAR(GAMMP(0.5, x), std::erf(std::sqrt(x)), 1e-6);
    }
    // In a huge sample F(1, n) is chi-square with one degree of freedom.
    for (const double f : {0.5, 2.9, 3.1, 10.0}) {
        // The tail of F(1, n) is BETAI(n/2, 1/2, n/(n + f)), here with n = 1e6.
        EXPECT_NEAR(BETAI(5e5, 0.5, 1e6 / (1e6 + f)), std::erfc(std::sqrt(f / 2)), 1e-5);
    }
    EXPECT_EQ(failure_of([] { BETAI(1, 1, 1.5); }), "Bad x in routine BETAI");
    EXPECT_EQ(failure_of([] { GAMMP(0, 1); }), "Invalid arguments in routine GAMMP");
}

TEST(Statistics, LodScoresHoldForAnyRatio) {
    EXPECT_NEAR(lr_to_lod(2 * std::log(1000.0)), 3.0, 1e-14);
    // An LR of 5000 is a LOD of about 1086, and 10 to that power overflows a double. The
    // conversion therefore has to scale the logarithm and never form the ratio itself.
    EXPECT_NEAR(lod_to_lr(lr_to_lod(5000.0)), 5000.0, 1e-10);
}

TEST(Statistics, MomentsMatchAHandCalculationFarFromZero) {
    // Deviations -3, -2, -1, 0, 6: their squares sum to 50, cubes to 180, fourth powers to 1394.
    const std::vector<double> x{1e6 + 1, 1e6 + 2, 1e6 + 3, 1e6 + 4, 1e6 + 10};
    const Moments m = moment_statistics(x);
    const double g1 = 5 * 180 / 12.0 / std::pow(12.5, 1.5);
    // The divisor is (n-1)(n-2)(n-3) = 4 * 3 * 2, which is zero for three values; such a sample
    // gets zeros, as checked below.
    const double g2 = 5 * 6 * 1394 / 24.0 / (12.5 * 12.5) - 3;
    EXPECT_DOUBLE_EQ(m.variance, 12.5);
    EXPECT_DOUBLE_EQ(m.mean_absolute_deviation, 2.4);
    EXPECT_NEAR(m.skewness, 36 / std::pow(12.5, 1.5), 1e-12);
    EXPECT_NEAR(m.kurtosis, 278.8 / (12.5 * 12.5) - 3, 1e-12);
    EXPECT_NEAR(m.normality, 5 * (g2 * g2 + 4 * g1 * g1) / 24, 1e-12);
    EXPECT_EQ(moment_statistics(std::span(x).first(3)).mean, 0.0);
    // Equal values have no variance to divide by, and the result is zero instead of NaN.
    EXPECT_EQ(moment_statistics(std::vector(6, 2.0)).normality, 0.0);
}

TEST(Statistics, PermutationLevelsAreOrderStatistics) {
    std::vector<double> h(100);
    std::iota(h.rbegin(), h.rend(), 1.0);
    heap_sort(h);
    std::vector<double> levels;
    for (const PermutationLevel& level : permutation_levels(h)) levels.push_back(level.threshold);
    // The place counted from zero is the whole part of the quantile times the count: 0.975 * 100 =
    // 97.5 gives h[97] = 98. Quantiles outside the range take the first or last value.
    EXPECT_EQ(levels, (std::vector<double>{91, 96, 98, 100}));
    EXPECT_EQ(permutation_quantile(h, 1 - 0.07), 94);
    EXPECT_EQ(permutation_quantile(h, 1.0), 100);
    EXPECT_EQ(permutation_quantile(h, -1e300), 1);
}

}  // namespace
}  // namespace vintara::test
