/*
 * Two states of one generator feed everything here: uniform_deviate steps the first, which also
 * serves the shuffle, normal and gamma routines, while uniform_deviate_vector steps the second.
 * seed_random_streams sets the first and, through a deviate of it, the second. Rejection loops use
 * a varying number of deviates, so adding, dropping or reordering one draw changes the results
 * that follow.
 */
#include "numeric/random.h"

#include <cmath>
#include <cstdlib>
#include <optional>
#include <utility>

namespace vintara {
namespace {

constexpr std::int64_t multiplier = 16807;
constexpr std::int64_t modulus = 2147483647;
constexpr double state_to_deviate = 4.656612875e-10;

// State 0 is a fixed point of the generator; a stream that would start there starts here.
constexpr std::int32_t fallback_state = 123459876;

std::optional<double> cached_normal;

std::int32_t starting_state(std::int64_t seed) {
    // The remainder is smaller than modulus in size, so it fits 32 bits. Seeds -5 and 5 start
    // alike; a multiple of modulus gives 0.
    const auto state = static_cast<std::int32_t>(std::abs(seed % modulus));
    return state == 0 ? fallback_state : state;
}

double advance(std::int32_t& state) {
    // The product can reach about 3.6e13 and needs 64 bits. As modulus is prime, a state in
    // 1..modulus-1 never becomes 0.
    state = static_cast<std::int32_t>(multiplier * state % modulus);
    return state * state_to_deviate;
}

// Accepts a candidate x with probability exp(-x), by the length of a descending run of deviates.
double gamma_below_one(double e_low) {
    double candidate = std::pow(uniform_deviate(), e_low);
    double x = candidate;
    // Ending on x < w accepts the candidate; w < x replaces it and starts a new run. From 0.5, w =
    // 0.7 accepts at once, while w = 0.3 followed by x = 0.4 rejects.
    for (double w = uniform_deviate(); x >= w; w = uniform_deviate()) {
        x = uniform_deviate();
        if (w < x) x = candidate = std::pow(uniform_deviate(), e_low);
    }
    return candidate;
}

double gamma_above_one(double e_high) {
    for (;;) {
        const double bound = std::pow(uniform_deviate(), e_high);
        // This is 1 plus an exponential deviate. With e_high = -1 / (1 - beta), bound exceeds it
        // with probability candidate^(beta - 1): 0.5 for beta 0.5 and candidate 4.
        const double candidate = 1.0 - std::log(uniform_deviate());
        if (candidate < bound) return candidate;
    }
}

}  // namespace

std::int32_t uniform_state = fallback_state;
std::int32_t uniform_vector_state = fallback_state;

void seed_random_streams(long seed) {
    cached_normal.reset();
    uniform_state = starting_state(seed);
    uniform_deviate();
    uniform_deviate_vector(-2);
}

double uniform_deviate(long seed) {
    if (seed < 0) uniform_state = starting_state(seed);
    return advance(uniform_state);
}

Array<double> uniform_deviate_vector(int n) {
    if (n < 0) {
        const double seed = uniform_deviate() * static_cast<double>(modulus);
        uniform_vector_state = starting_state(static_cast<std::int64_t>(seed));
    }
    Array<double> deviates = dvector(0, std::abs(n));
    for (double& deviate : deviates) deviate = advance(uniform_vector_state);
    return deviates;
}

void shuffle_int_vector(Array<int>& v, int lb, int ub) {
    for (int i = lb; i < ub; ++i) {
        // A deviate is below 1, so j lies in i+1..ub and never equals i.
        const int j = i + 1 + static_cast<int>(uniform_deviate() * (ub - i));
        std::swap(v[i], v[j]);
    }
}

double normal_deviate() {
    if (cached_normal) return *std::exchange(cached_normal, std::nullopt);
    for (;;) {
        const double z1 = 2.0 * uniform_deviate() - 1.0;
        const double z2 = 2.0 * uniform_deviate() - 1.0;
        const double r = z2 * z2 + z1 * z1;
        // A point at the origin would make log(r) / r meaningless; one outside the unit circle
        // would spoil the uniform angle.
        if (r >= 1.0 || r == 0.0) continue;
        const double f = std::sqrt(-2.0 * std::log(r) / r);
        cached_normal = z1 * f;
        return z2 * f;
    }
}

double gamgbh(double beta) {
    if (!(beta > 0.25)) fatal_error("Error in gamgbh:  beta <= 0.25...");
    const double a = beta - 0.25;
    const double b = beta / a;
    const double c = 2.0 / a;
    const double d = 2.0 + c;
    const double t = 1.0 / std::sqrt(beta);
    const double p = (0.0245 * t / beta + 0.4417) * t;
    const double q = (0.222 - 0.043 * t) * t;
    for (;;) {
        const double u1 = uniform_deviate();
        const double u2 = uniform_deviate();
        const double w = p * u1 + u2 - q;
        if (w <= 0.0 || w >= 1.0) continue;
        const double y = std::pow(u2 / w, 4.0) * b;
        // Passing here implies passing the exact test below, by ln t <= t - 1 for w and 1 / y, so
        // this only saves logarithms.
        if (1.0 / y + (c * w - d + y) <= 0.0) return a * y;
        if (c * std::log(w) - std::log(y) + y - 1.0 < 0.0) return a * y;
    }
}

double gamnl1(double beta, double e_low, double e_high, double p_low) {
    if (beta >= 1.0 || beta <= 0.0) fatal_error("beta in gamnl1 is not in (0,1)");
    return uniform_deviate() < p_low ? gamma_below_one(e_low) : gamma_above_one(e_high);
}

}  // namespace vintara
