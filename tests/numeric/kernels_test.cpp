/*
 * Compares the kernels with plain loops that follow the formulas, on random vectors and on a few
 * inputs worked by hand. Both sides get the same input, and since several kernels change a vector
 * in place, the tests keep a copy of it for the plain side. Exact comparison is used where the
 * order of the operations is part of what a kernel promises, and a tolerance where terms may be
 * added in another order. The random vectors come from one generator, so the numbers a test sees
 * depend on the calls made before it.
 */
#include "numeric/kernels.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <numeric>
#include <random>
#include <vector>

namespace vintara {
namespace {

using Values = std::vector<double>;
using Column = std::vector<Coefficient>;

// Lengths on both sides of a vector register and of a block of logarithms.
constexpr int lengths[] = {1, 7, 64, 513, 1300};

// Sums of a few hundred terms of order 1, added in another order.
void expect_same_sum(double sum, double expected, int n) {
    // The n + 1 lets the tolerance grow with the number of terms and keeps it above 0 for an empty
    // sum.
    EXPECT_NEAR(sum, expected, 1e-14 * (n + 1)) << n;
}

Values random_values(int n, double low, double high) {
    // Being static, the generator is seeded once and runs on from call to call. Seeded anew in
    // each call, it would give x and y the same underlying draws.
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

TEST(Kernels, ACodedColumnTakesTheValueOfEachCode) {
    // With a shift of 36 the codes read 0, 1, 2, 0, and with a shift of 0 they read 0, 0, 1, 2. In
    // both cases bits outside the wanted code are set in some element and must be masked off
    // before the table of three values is indexed.
    const std::vector<std::uint64_t> codes{0, 1ull << 36, 2ull << 36 | 1, 2};
    Column x(codes.size());
    decode_column(codes, 36, {0.5, -1.0, 0.25}, x);
    EXPECT_EQ(x, (Column{0.5, -1.0, 0.25, 0.5}));
    decode_column(codes, 0, {0.5, -1.0, 0.25}, x);
    EXPECT_EQ(x, (Column{0.5, 0.5, -1.0, 0.25}));
}

// The M-step as its formula reads, each sum over all rows made anew from y and the effects.
struct PlainSweep {
    Values effects;
    Values r;
    double weighted_residual_sum = 0.0;
    int unchanged = 0;
};

// Effects are updated one after another, so each column already sees the new effects of the
// columns before it. For x = {1, 1}, w = {1, 1}, y = {3, 5} and c = 1, the numerator is 2 + 4 and
// the denominator 2, so the effect is 3, r is {0, 2} and the weighted sum 2.
PlainSweep plain_sweep(const std::vector<Values>& x, const Values& w, const Values& y, double c,
                       Values effects) {
    const std::size_t n = w.size();
    PlainSweep plain;
    for (std::size_t u = 0; u < x.size(); ++u) {
        double numerator = 0.0;
        double denominator = 0.0;
        for (std::size_t i = 0; i < n; ++i) {
            double left = y[i] - c;
            for (std::size_t v = 0; v < x.size(); ++v) {
                if (v != u) left -= effects[v] * x[v][i];
            }
            numerator += x[u][i] * w[i] * left;
            denominator += x[u][i] * x[u][i] * w[i];
        }
        // A column without weight would give 0 / 0. It keeps its effect, which still counts in the
        // residuals.
        if (denominator != 0.0) {
            effects[u] = numerator / denominator;
        } else {
            ++plain.unchanged;
        }
    }
    // The residuals start again from y without c, although c was taken off in the numerators.
    plain.r = y;
    for (std::size_t v = 0; v < x.size(); ++v) {
        for (std::size_t i = 0; i < n; ++i) plain.r[i] -= effects[v] * x[v][i];
    }
    for (std::size_t i = 0; i < n; ++i) plain.weighted_residual_sum += w[i] * plain.r[i];
    plain.effects = effects;
    return plain;
}

// Over every length up to a few vector registers and beyond, with one, two and three columns, of
// which one may be all 0 and then keeps its effect.
TEST(Kernels, ASweepOfEffectsAgreesWithItsFormula) {
    // The lengths are 0 to 40 one by one, then 77, 114 and so on up to 299.
    for (int n = 0; n < 300; n += n < 40 ? 1 : 37) {
        const Values w = random_values(n, 0.0, 1.0);
        const Values y = random_values(n, -3.0, 3.0);
        std::vector<Values> x;
        std::vector<std::vector<Coefficient>> columns;
        // Each pass adds a column, the second being all 0. For n above 0, the count of unchanged
        // effects is thus 0, 1 and 1; for n = 0, every column counts as unchanged.
        for (const bool is_zero : {false, true, false}) {
            const Values some_x = is_zero ? Values(n) : random_values(n, -1.0, 1.0);
            columns.emplace_back(some_x.begin(), some_x.end());
            // Read back from the stored column, so that any rounding to Coefficient is the same on
            // both sides.
            x.emplace_back(columns.back().begin(), columns.back().end());

            const Values start = random_values(x.size(), -1.0, 1.0);
            constexpr double c = 0.4;
            Values r = y;
            for (std::size_t v = 0; v < x.size(); ++v) {
                for (int i = 0; i < n; ++i) r[i] -= start[v] * x[v][i];
            }
            // r goes in as y less the starting effects and less c, which is the only way c reaches
            // sweep_effects. It comes out as y less the new effects, with c no longer taken off.
            for (double& value : r) value -= c;
            const PlainSweep plain = plain_sweep(x, w, y, c, start);

            Values effects = start;
            Values room(n);
            const EffectSweep sweep = sweep_effects(columns, w, y, effects, r, room);
            EXPECT_EQ(sweep.unchanged, plain.unchanged);
            for (std::size_t u = 0; u < x.size(); ++u) {
                EXPECT_NEAR(effects[u], plain.effects[u],
                            1e-10 * (1.0 + std::abs(plain.effects[u])))
                    << n << " " << u;
            }
            for (int i = 0; i < n; ++i) EXPECT_NEAR(r[i], plain.r[i], 1e-10) << n;
            expect_same_sum(sweep.weighted_residual_sum, plain.weighted_residual_sum, n);
        }
    }
}

// Passes that change a vector and sum over it must give the same as dot_product over the changed
// vector, to the last bit.
TEST(Kernels, ResidualPassesAgreeWithTheSeparateOnes) {
    for (int n = 0; n < 300; n += n < 40 ? 1 : 37) {
        const Values w = random_values(n, 0.0, 1.0);
        const Values x = random_values(n, -1.0, 1.0);
        const Values start = random_values(n, -3.0, 3.0);
        Values y = x;
        Values expected(n);
        Values weighted(n);
        // y goes in holding x and comes out holding start - x, which the second pass below takes
        // as its input.
        const double sum = subtract_from(start, w, y);
        for (int i = 0; i < n; ++i) expected[i] = start[i] - x[i];
        EXPECT_EQ(y, expected) << n;
        EXPECT_EQ(sum, dot_product(w, expected)) << n;

        const double squares = centre_and_weigh_squares(0.7, w, y);
        for (int i = 0; i < n; ++i) {
            expected[i] -= 0.7;
            // The weight is multiplied in first and the square completed by dot_product. Grouping
            // the factors otherwise could change the last bit.
            weighted[i] = w[i] * expected[i];
        }
        EXPECT_EQ(y, expected) << n;
        EXPECT_EQ(squares, dot_product(weighted, expected)) << n;
    }
}

TEST(Kernels, ExponentsAreTakenBelowTheLargestOfTheirGroup) {
    // Group j runs from first[j] up to, but not including, first[j + 1], so the groups have 1, 7
    // and 37 elements.
    const std::vector<std::size_t> first{0, 1, 8, 45};
    const Values r = random_values(45, -3.0, 3.0);
    Values x(45);
    // The largest exponent of each group becomes 0 and the others fall below it, so not all of
    // their exponentials can vanish. Residuals 1 and 2 in one group give -0.7 and -2.8, stored as
    // 0 and -2.1, and -0.7 goes into the returned sum.
    const double sum = exponents_below_largest(first, -0.7, r, x);
    double expected_sum = 0.0;
    for (std::size_t j = 0; j + 1 < first.size(); ++j) {
        Values own;
        for (std::size_t i = first[j]; i < first[j + 1]; ++i) own.push_back(-0.7 * r[i] * r[i]);
        const double largest = std::ranges::max(own);
        for (std::size_t i = first[j]; i < first[j + 1]; ++i) {
            EXPECT_EQ(x[i], own[i - first[j]] - largest);
        }
        expected_sum += largest;
    }
    EXPECT_EQ(sum, expected_sum);
}

TEST(Kernels, EachGroupIsDividedByTheSumOfItsWeightsInTurn) {
    // The repeated 1 makes the second group empty: its sum is 0 and no weight is divided by it.
    const std::vector<std::size_t> first{0, 1, 1, 8, 45};
    const Values start = random_values(45, 0.0, 1e-3);
    Values weights = start, sums(4);
    normalise_groups(first, weights, sums);
    for (std::size_t j = 0; j < sums.size(); ++j) {
        const double sum =
            std::accumulate(start.begin() + first[j], start.begin() + first[j + 1], 0.0);
        // Equality holds only if the kernel adds the weights of a group from first to last, as
        // accumulate does.
        EXPECT_EQ(sums[j], sum);
        for (std::size_t i = first[j]; i < first[j + 1]; ++i) EXPECT_EQ(weights[i], start[i] / sum);
    }
}

TEST(Kernels, ExponentialIsExactToRoundingOverItsWholeRange) {
    for (const double range : {1e-3, 2.0, 700.0}) {
        const Values x = random_values(5000, -range, range);
        Values y = x;
        weigh_by_exponentials(Values(x.size(), 0.5), y);
        // Dividing by the exponential makes the error relative, so one bound serves results from
        // about 1e-304 to 1e304.
        for (std::size_t i = 0; i < x.size(); ++i) ASSERT_NEAR(y[i] / std::exp(x[i]), 0.5, 2.5e-16);
    }
    // A double could still hold exp(-701), about 4e-305, but the kernel gives exactly 0 there. The
    // NaN is checked apart, as it equals nothing, itself included.
    Values ends{0.0, -701.0, -1e300, -HUGE_VAL, NAN};
    weigh_by_exponentials(Values(ends.size(), 1.0), ends);
    EXPECT_EQ(Values(ends.begin(), ends.end() - 1), (Values{1.0, 0.0, 0.0, 0.0}));
    EXPECT_TRUE(std::isnan(ends.back()));
}

TEST(Kernels, SumOfLogsHoldsWhereTheProductWouldOverflow) {
    for (const int n : lengths) {
        Values x = random_values(n, -690.0, 300.0);
        // The values are the logarithms to begin with, so their sum is the answer before they are
        // turned into factors.
        const double expected = sum_vector(x);
        for (double& value : x) value = std::exp(value);
        EXPECT_NEAR(sum_of_logs(x), expected, 1e-8);
    }
    EXPECT_NEAR(sum_of_logs(Values{2.0, 1e-320}), std::log(2.0) + std::log(1e-320), 1e-12);
    EXPECT_FALSE(std::isfinite(sum_of_logs(Values{1.0, 0.0})));
    // The product of the two is 1, whose logarithm is 0, so the signs have to be noticed before
    // factors are multiplied together.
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
            // The first individual has no base class and the last no class 1. With n = 1 these are
            // the same individual, which would be left with no class in the mixture of two.
            if (n > 1) p1.back() = 0.0;
            Values alone(n), post1(n), post2(n);
            const auto two = mixture_posteriors(p0, {p1, score, slope, -0.3, alone});
            // The second component has a slope of the opposite sign, so a score that favours one
            // class speaks against the other.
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
    // The first individual has 0.5 + 0.5 * 3 = 2, hence log 2 and a posterior of 1.5 / 2. The
    // second has a total of 0: it clears is_possible, adds nothing to the sum and gets a posterior
    // of 0 where 0 / 0 would be NaN.
    const MixtureLikelihood result = mixture_posteriors(base, {prior, score, 1.0, 0.0, posterior});
    EXPECT_FALSE(result.is_possible);
    EXPECT_NEAR(result.log_ratio, std::log(2.0), 1e-15);
    EXPECT_NEAR(posterior[0], 0.75, 1e-15);
    EXPECT_EQ(posterior[1], 0.0);
}

}  // namespace
}  // namespace vintara
