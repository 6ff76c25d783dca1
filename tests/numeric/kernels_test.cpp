#include "numeric/kernels.h"

#include <gtest/gtest.h>

#include <cmath>
#include <random>
#include <vector>

namespace vintara {
namespace {

using Values = std::vector<double>;

// Lengths on both sides of a vector register and of a block of logarithms.
constexpr int lengths[] = {1, 7, 64, 513, 1300};

Values random_values(int n, double low, double high) {
    static std::mt19937 random(1);
    Values values(n);
    for (double& value : values) value = std::uniform_real_distribution(low, high)(random);
    return values;
}

TEST(Kernels, SumsAgreeWithPlainLoops) {
    for (const int n : lengths) {
        const Values x = random_values(n, -1.0, 1.0);
        const Values y = random_values(n, 0.0, 1.0);
        Values z = y;
        add_scaled_vector(2.5, x, z);
        double dot = 0.0;
        double sum = 0.0;
        for (int i = 0; i < n; ++i) {
            dot += x[i] * y[i];
            sum += x[i];
            EXPECT_NEAR(z[i], y[i] + 2.5 * x[i], 1e-15);
        }
        EXPECT_NEAR(dot_product(x, y), dot, 1e-12);
        EXPECT_NEAR(sum_vector(x), sum, 1e-12);
    }
}

TEST(Kernels, PassesOverColumnsAgreeWithPlainLoops) {
    const std::array<float, 3> coefficients{0.5, -1.0, 0.25};
    for (const int n : lengths) {
        std::vector<std::uint64_t> codes;
        for (std::uint64_t i = 0; std::ssize(codes) < n; ++i) {
            codes.push_back(i % 3 << 36 | i * i % 3);
        }
        std::vector<float> x(n), last_x(n);
        decode_column(codes, 36, coefficients, x);
        decode_column(codes, 0, coefficients, last_x);
        const Values w = random_values(n, 0.0, 1.0);
        const Values start = random_values(n, -1.0, 1.0);
        Values y = start;
        add_scaled_column(3.0, x, y);
        const WeightedSums sums = next_weighted_sums(-2.0, last_x, w, x, y);

        double wxx = 0.0, wxy = 0.0, wyy = 0.0;
        for (int i = 0; i < n; ++i) {
            const double xi = coefficients[i % 3];
            EXPECT_NEAR(y[i], start[i] + 3.0 * xi - 2.0 * coefficients[i * i % 3], 1e-14);
            wxx += w[i] * xi * xi;
            wxy += w[i] * xi * y[i];
            wyy += w[i] * y[i] * y[i];
        }
        EXPECT_NEAR(sums.wxx, wxx, 1e-10);
        EXPECT_NEAR(sums.wxy, wxy, 1e-10);
        EXPECT_NEAR(weighted_squares(w, y), wyy, 1e-10);
    }
}

TEST(Kernels, EachGroupIsNormalisedByItsOwnSum) {
    Values weights(40, 0.5), sums(3);
    normalise_groups(std::vector<std::size_t>{0, 1, 33, 40}, weights, sums);
    EXPECT_EQ(sums, (Values{0.5, 16.0, 3.5}));
    EXPECT_EQ((Values{weights[0], weights[1], weights[32]}), (Values{1.0, 1.0 / 32, 1.0 / 32}));
    EXPECT_NEAR(weights[39], 1.0 / 7, 1e-16);
}

TEST(Kernels, ExponentialIsExactToRoundingOverItsWholeRange) {
    for (const double range : {1e-3, 2.0, 700.0}) {
        const Values r = random_values(5000, -std::sqrt(range), std::sqrt(range));
        Values y(r.size());
        normal_weights(Values(r.size(), 0.5), r, -1.0, y);
        for (std::size_t i = 0; i < r.size(); ++i) {
            ASSERT_NEAR(y[i] / std::exp(-r[i] * r[i]), 0.5, 2.5e-16);
        }
    }
    Values ends(5);
    normal_weights(Values(5, 1.0), Values{0.0, 26.5, 1e150, HUGE_VAL, NAN}, -1.0, ends);
    EXPECT_EQ(Values(ends.begin(), ends.end() - 1), (Values{1.0, 0.0, 0.0, 0.0}));
    EXPECT_TRUE(std::isnan(ends.back()));
}

TEST(Kernels, SumOfLogsHoldsWhereTheProductWouldOverflow) {
    for (const int n : lengths) {
        Values x = random_values(n, -690.0, 300.0);
        const double expected = sum_vector(x);
        for (double& value : x) value = std::exp(value);
        EXPECT_NEAR(sum_of_logs(x), expected, 1e-8);
    }
    EXPECT_NEAR(sum_of_logs(Values{2.0, 1e-320}), std::log(2.0) + std::log(1e-320), 1e-12);
    EXPECT_FALSE(std::isfinite(sum_of_logs(Values{1.0, 0.0})));
    EXPECT_FALSE(std::isfinite(sum_of_logs(Values{-1.0, -1.0})));
}

// The plain version works in long double, whose range holds ratios of exp(11000).
TEST(Kernels, MixtureAgreesWithThePlainFormulaAtEveryStrength) {
    for (const int n : lengths) {
        for (const double slope : {0.0, 1.5, 200.0, 3000.0}) {
            const Values score = random_values(n, -2.0, 2.0);
            Values p0 = random_values(n, 0.0, 0.4), p1 = random_values(n, 0.0, 0.3);
            const Values p2 = random_values(n, 0.0, 0.3);
            p0.front() = 0.0;
            if (n > 1) p1.back() = 0.0;
            Values alone(n), post1(n), post2(n);
            const auto two = mixture_posteriors(p0, {p1, score, slope, -0.3, alone});
            const auto three = mixture_posteriors(p0, {p1, score, slope, -0.3, post1},
                                                  {p2, score, -slope / 2, 0.1, post2});
            long double expected_two = 0.0L, expected_three = 0.0L;
            for (int i = 0; i < n; ++i) {
                const long double w1 = p1[i] * std::exp(slope * score[i] - 0.3L);
                const long double w2 = p2[i] * std::exp(-slope / 2 * score[i] + 0.1L);
                expected_two += std::log(p0[i] + w1);
                expected_three += std::log(p0[i] + w1 + w2);
                ASSERT_NEAR(alone[i], w1 / (p0[i] + w1), 1e-13);
                ASSERT_NEAR(post1[i], w1 / (p0[i] + w1 + w2), 1e-13);
                ASSERT_NEAR(post2[i], w2 / (p0[i] + w1 + w2), 1e-13);
            }
            EXPECT_TRUE(two.is_possible && three.is_possible);
            EXPECT_NEAR(two.log_ratio, expected_two, 1e-13 * n * (1 + slope));
            EXPECT_NEAR(three.log_ratio, expected_three, 1e-13 * n * (1 + slope));
        }
    }
}

TEST(Kernels, MixtureTellsOfAnIndividualWithoutAnyClass) {
    const Values base{0.5, 0.0}, prior{0.5, 0.0}, score{std::log(3.0), 1.0};
    Values posterior(2);
    const MixtureLikelihood result = mixture_posteriors(base, {prior, score, 1.0, 0.0, posterior});
    EXPECT_FALSE(result.is_possible);
    EXPECT_NEAR(result.log_ratio, std::log(2.0), 1e-15);
    EXPECT_NEAR(posterior[0], 0.75, 1e-15);
    EXPECT_EQ(posterior[1], 0.0);
}

}  // namespace
}  // namespace vintara
