/*
 * Checks the two uniform random streams, and the shuffle and the deviates drawn from them, against
 * known sequences and distributions. The streams are shared global state, so a test seeds them
 * before it draws and its results depend on the order of its calls.
 */
#include "numeric/random.h"

#include <algorithm>
#include <cmath>
#include <numeric>
#include <random>

#include "numeric/special_functions.h"
#include "support/files.h"

namespace vintara::test {
namespace {

TEST(Random, BothStreamsFollowTheMinimalStandardGenerator) {
    EXPECT_EQ(uniform_deviate(-1), 16807 * 4.656612875e-10);
    for (const int state : {282475249, 1622650073, 984943658, 1144108930}) {
        uniform_deviate();
        EXPECT_EQ(uniform_state, state);
    }

    seed_random_streams(12345);
    std::minstd_rand0 first(12345);
    // Seeding uses up two draws of the first stream. The second stream starts from the second of
    // these less one, and has moved three steps before its first deviate.
    first();
    std::minstd_rand0 second(first() - 1);
    second.discard(3);
    EXPECT_EQ(uniform_deviate(), first() * 4.656612875e-10);
    const Array<double> deviates = uniform_deviate_vector(3);
    for (int i = 0; i <= 3; ++i) EXPECT_EQ(deviates[i], second() * 4.656612875e-10);
}

TEST(Random, NoSeedLeavesAStreamAtZero) {
    constexpr long second_state_is_one = 1475608308;
    ASSERT_EQ(second_state_is_one * 16807 % 2147483647 * 16807 % 2147483647, 1);
    // A state of zero would stay zero under multiplication. 0 and 2147483647 are both zero to the
    // modulus, and the third seed makes the second draw 1, so that the second stream would start
    // from 1 - 1 = 0.
    for (const long seed : {0L, 2147483647L, second_state_is_one}) {
        seed_random_streams(seed);
        EXPECT_GT(uniform_deviate(), 0.0) << seed;
        EXPECT_GT(uniform_deviate_vector(0)[0], 0.0) << seed;
    }
}

TEST(Random, AShuffleIsOneCycleThroughAllPlaces) {
    seed_random_streams(7);
    for (const int n : {2, 3, 50}) {
        Array<int> v = ivector(1, n);
        std::iota(v.begin(), v.end(), 1);
        shuffle_int_vector(v, 1, n);
        int length = 1;
        // With more than one cycle the walk is back at 1 too early: 2 1 3 gives length 2 for n =
        // 3.
        for (int i = v[1]; i != 1; i = v[i]) ++length;
        EXPECT_EQ(length, n);
    }
}

// The Kolmogorov-Smirnov distance of 20000 draws; the 0.1% point is 0.0138.
double distance_from(const std::function<double(double)>& cdf,
                     const std::function<double()>& draw) {
    std::vector<double> x(20000);
    std::ranges::generate(x, draw);
    std::ranges::sort(x);
    double distance = 0.0;
    for (std::size_t i = 0; i < x.size(); ++i) {
        // Measuring from the middle of a step gives the usual distance less half a step, here
        // 0.000025.
        distance = std::max(distance, std::abs(cdf(x[i]) - (i + 0.5) / x.size()));
    }
    return distance;
}

TEST(Random, NormalDeviatesAreNormalAndComeInPairs) {
    seed_random_streams(1);
    const auto cdf = [](double z) { return 0.5 * std::erfc(-z / std::sqrt(2.0)); };
    EXPECT_LT(distance_from(cdf, normal_deviate), 0.0138);
    // After an even number of draws this call begins a new pair, and the next returns its other
    // half without a uniform draw.
    normal_deviate();
    const int state = uniform_state;
    normal_deviate();
    EXPECT_EQ(uniform_state, state);
}

TEST(Random, GammaDeviatesFollowTheirDistribution) {
    seed_random_streams(1);
    for (const double beta : {0.1, 0.25, 0.3, 1.0, 2.0, 9.0}) {
        const auto draw = [beta] {
            return beta > 0.25 ? gamgbh(beta)
                               : gamnl1(beta, 1 / beta, -1 / (1 - beta), GAMMP(beta, 1.0));
        };
        EXPECT_LT(distance_from([beta](double x) { return GAMMP(beta, x); }, draw), 0.0138) << beta;
    }
    EXPECT_EQ(failure_of([] { gamgbh(0.25); }), "Error in gamgbh:  beta <= 0.25...");
    EXPECT_EQ(failure_of([] { gamnl1(1.0, 1, 1, 1); }), "beta in gamnl1 is not in (0,1)");
}

}  // namespace
}  // namespace vintara::test
