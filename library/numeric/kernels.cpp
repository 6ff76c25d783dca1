#include "numeric/kernels.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cassert>
#include <cfloat>
#include <cmath>
#include <cstdint>
#include <limits>
#include <numbers>

#if defined(__x86_64__) && defined(__GLIBC__) && !defined(__clang__) && __GNUC__ >= 12
#define VECTORISED [[gnu::target_clones("arch=x86-64-v4", "arch=x86-64-v3", "default")]]
#else
#define VECTORISED
#endif

namespace vintara {
namespace {

constexpr double largest_exponent = 700.0;
constexpr int mantissa_bits = 52;
constexpr std::int64_t exponent_bias = 1023;

// The product of this many mantissas, each in [1, 2), is far from overflowing.
constexpr std::size_t block_size = 512;

// exp(x) for |x| <= largest_exponent, to about one unit in the last place, without branches.
// With x = k ln 2 + r it is 2^k times the series of exp(r), where |r| <= ln 2 / 2.
[[gnu::always_inline]] inline double polynomial_exp(double x) {
    constexpr double to_integer = 0x1.8p52;  // adding it leaves the nearest integer in the low bits
    constexpr double ln2_high = 0x1.62e42fee00000p-1;
    constexpr double ln2_low = 0x1.a39ef35793c76p-33;
    const double shifted = x * std::numbers::log2e + to_integer;
    const double k = shifted - to_integer;
    const double r = (x - k * ln2_high) - k * ln2_low;

    const double r2 = r * r;
    const double r4 = r2 * r2;
    const auto pair = [r](double factorial, double next_factorial) {
        return 1.0 / factorial + r * (1.0 / next_factorial);
    };
    const double terms_2_to_5 = pair(2, 6) + r2 * pair(24, 120);
    const double terms_6_to_9 = pair(720, 5040) + r2 * pair(40320, 362880);
    const double terms_10_to_13 = pair(3628800, 39916800) + r2 * pair(479001600, 6227020800);
    const double series =
        1.0 + (r + r2 * (terms_2_to_5 + r4 * (terms_6_to_9 + r4 * terms_10_to_13)));

    const std::uint64_t power = std::bit_cast<std::uint64_t>(shifted) << mantissa_bits;
    return std::bit_cast<double>(std::bit_cast<std::uint64_t>(series) + power);
}

// A positive normal x is mantissa(x) * 2^binary_exponent(x).
[[gnu::always_inline]] inline double mantissa(double x) {
    constexpr std::uint64_t fraction = (std::uint64_t{1} << mantissa_bits) - 1;
    const std::uint64_t bits = std::bit_cast<std::uint64_t>(x);
    return std::bit_cast<double>((bits & fraction) | std::bit_cast<std::uint64_t>(1.0));
}

[[gnu::always_inline]] inline std::int64_t binary_exponent(double x) {
    const std::uint64_t field = std::bit_cast<std::uint64_t>(x) >> mantissa_bits;
    return static_cast<std::int64_t>(field) - exponent_bias;
}

// One logarithm serves a whole block. Not a number when a value is not positive and normal.
VECTORISED double block_sum_of_logs(const double* x, std::size_t n) {
    double product = 1.0;
    double unusual = 0.0;
    std::int64_t exponents = 0;
#pragma omp simd reduction(* : product) reduction(+ : exponents, unusual)
    for (std::size_t i = 0; i < n; ++i) {
        product *= mantissa(x[i]);
        exponents += binary_exponent(x[i]);
        unusual += x[i] >= DBL_MIN && x[i] <= DBL_MAX ? 0.0 : 1.0;
    }
    if (unusual > 0.0) return std::numeric_limits<double>::quiet_NaN();
    return std::log(product) + static_cast<double>(exponents) * std::numbers::ln2;
}

// Writes the posteriors of the individuals from..to-1, and returns their log_ratio; not a number
// when one of them is beyond the range of the fast exponential or of the block's logarithm.
template <std::size_t Classes>
[[gnu::always_inline]] inline double fast_block(const double* base_prior,
                                                const std::array<MixtureClass, Classes>& classes,
                                                std::size_t from, std::size_t to) {
    const MixtureClass first = classes.front();
    const MixtureClass second = classes.back();
    const auto weight = [](const MixtureClass& c, std::size_t i) {
        const double t = c.slope * c.score[i] + c.offset;
        const double ratio = polynomial_exp(t);
        return c.prior[i] * (std::abs(t) <= largest_exponent ? ratio : HUGE_VAL);
    };
    std::array<double, block_size> totals;
#pragma omp simd
    for (std::size_t i = from; i < to; ++i) {
        const double first_weight = weight(first, i);
        const double second_weight = Classes == 2 ? weight(second, i) : 0.0;
        const double total = base_prior[i] + first_weight + second_weight;
        const double share = 1.0 / total;
        totals[i - from] = total;
        first.posterior[i] = first_weight * share;
        if (Classes == 2) second.posterior[i] = second_weight * share;
    }
    return block_sum_of_logs(totals.data(), to - from);
}

VECTORISED double mixture_block(const double* base_prior,
                                const std::array<MixtureClass, 1>& classes, std::size_t from,
                                std::size_t to) {
    return fast_block(base_prior, classes, from, to);
}

VECTORISED double mixture_block(const double* base_prior,
                                const std::array<MixtureClass, 2>& classes, std::size_t from,
                                std::size_t to) {
    return fast_block(base_prior, classes, from, to);
}

// Individual i at any range: every ratio is taken relative to the largest one that can occur.
void add_individual(MixtureLikelihood& sum, double base_prior,
                    std::span<const MixtureClass> classes, std::size_t i) {
    const auto log_ratio = [i](const MixtureClass& c) { return c.slope * c.score[i] + c.offset; };
    double top = base_prior > 0.0 ? 0.0 : -DBL_MAX;
    for (const MixtureClass& c : classes) {
        if (c.prior[i] > 0.0) top = std::max(top, log_ratio(c));
    }
    double total = base_prior > 0.0 ? base_prior * std::exp(-top) : 0.0;
    for (const MixtureClass& c : classes) {
        c.posterior[i] = c.prior[i] > 0.0 ? c.prior[i] * std::exp(log_ratio(c) - top) : 0.0;
        total += c.posterior[i];
    }
    if (total == 0.0) {
        sum.is_possible = false;
        return;
    }
    for (const MixtureClass& c : classes) c.posterior[i] /= total;
    sum.log_ratio += top + std::log(total);
}

template <std::size_t Classes>
MixtureLikelihood mixture(std::span<const double> base_prior,
                          const std::array<MixtureClass, Classes>& classes) {
    MixtureLikelihood sum;
    for (std::size_t from = 0; from < base_prior.size(); from += block_size) {
        const std::size_t to = std::min(from + block_size, base_prior.size());
        const double log_ratio = mixture_block(base_prior.data(), classes, from, to);
        if (std::isnan(log_ratio)) {
            for (std::size_t i = from; i < to; ++i) add_individual(sum, base_prior[i], classes, i);
        } else {
            sum.log_ratio += log_ratio;
        }
    }
    return sum;
}

}  // namespace

VECTORISED double dot_product(std::span<const double> x, std::span<const double> y) {
    assert(x.size() == y.size());
    const std::size_t n = x.size();
    double sum = 0.0;
#pragma omp simd reduction(+ : sum)
    for (std::size_t i = 0; i < n; ++i) sum += x[i] * y[i];
    return sum;
}

VECTORISED double sum_vector(std::span<const double> x) {
    const std::size_t n = x.size();
    double sum = 0.0;
#pragma omp simd reduction(+ : sum)
    for (std::size_t i = 0; i < n; ++i) sum += x[i];
    return n == 0 ? -1.0 : sum;
}

VECTORISED void add_scaled_vector(double a, std::span<const double> x, std::span<double> y) {
    assert(x.size() == y.size());
    const std::size_t n = x.size();
#pragma omp simd
    for (std::size_t i = 0; i < n; ++i) y[i] += a * x[i];
}

VECTORISED void add_scaled_vector(double a, std::span<const Coefficient> x, std::span<double> y) {
    assert(x.size() == y.size());
    const std::size_t n = x.size();
#pragma omp simd
    for (std::size_t i = 0; i < n; ++i) y[i] += a * double{x[i]};
}

VECTORISED void decode_column(std::span<const std::uint64_t> codes, int shift,
                              std::array<double, 3> values, std::span<Coefficient> x) {
    assert(codes.size() == x.size());
    const std::size_t n = x.size();
    const auto zero = static_cast<Coefficient>(values[0]);
    const auto one = static_cast<Coefficient>(values[1]);
    const auto two = static_cast<Coefficient>(values[2]);
#pragma omp simd
    for (std::size_t i = 0; i < n; ++i) {
        const auto bits = static_cast<std::uint32_t>(codes[i] >> shift) & 3;
        x[i] = bits == 0 ? zero : bits == 1 ? one : two;
    }
}

namespace {

// The passes of sweep_effects. Those that read a column of coefficients take as many lanes as a
// register holds floats, and so keep twice as many partial sums as dot_product: their sums agree
// with its to rounding, and the fit does not wait on one chain of additions. Each change of a
// vector is to the last bit what add_scaled_vector, or plain arithmetic, makes of it.

// The two sums of a weighted least-squares fit of y on x.
struct WeightedSums {
    double wxx = 0.0;
    double wxy = 0.0;
};

// wxx = sum of w x x and wxy = sum of w x y.
VECTORISED WeightedSums weighted_sums(std::span<const double> w, std::span<const Coefficient> x,
                                      std::span<const double> y) {
    assert(w.size() == y.size() && x.size() == y.size());
    const std::size_t n = y.size();
    double wxx = 0.0;
    double wxy = 0.0;
#pragma omp simd reduction(+ : wxx, wxy)
    for (std::size_t i = 0; i < n; ++i) {
        const double xi = x[i];
        const double wx = w[i] * xi;
        wxx += wx * xi;
        wxy += wx * y[i];
    }
    return {wxx, wxy};
}

// add_scaled_vector(a, last_x, y) and add_scaled_vector(b, last_x, z), and then the sums of
// weighted_sums(w, x, y), in one pass.
VECTORISED WeightedSums next_weighted_sums(double a, double b, std::span<const Coefficient> last_x,
                                           std::span<const double> w,
                                           std::span<const Coefficient> x, std::span<double> y,
                                           std::span<double> z) {
    assert(last_x.size() == y.size() && w.size() == y.size() && x.size() == y.size());
    assert(z.size() == y.size());
    const std::size_t n = y.size();
    double wxx = 0.0;
    double wxy = 0.0;
#pragma omp simd reduction(+ : wxx, wxy)
    for (std::size_t i = 0; i < n; ++i) {
        // Each value is loaded once, also where a store could have changed it.
        const double last = last_x[i];
        const double xi = x[i];
        double yi = y[i];
        yi += a * last;
        y[i] = yi;
        z[i] += b * last;
        const double wx = w[i] * xi;
        wxx += wx * xi;
        wxy += wx * yi;
    }
    return {wxx, wxy};
}

}  // namespace

VECTORISED double subtract_from(std::span<const double> y, std::span<const double> w,
                                std::span<double> x) {
    assert(y.size() == x.size() && w.size() == x.size());
    const std::size_t n = x.size();
    double sum = 0.0;
#pragma omp simd reduction(+ : sum)
    for (std::size_t i = 0; i < n; ++i) {
        const double difference = y[i] - x[i];
        x[i] = difference;
        sum += w[i] * difference;
    }
    return sum;
}

namespace {

// v[i] = y[i] - (z[i] + a x[i]), and returns the sum of w v.
VECTORISED double subtract_from(double a, std::span<const Coefficient> x, std::span<const double> y,
                                std::span<const double> w, std::span<const double> z,
                                std::span<double> v) {
    assert(x.size() == v.size() && y.size() == v.size() && w.size() == v.size());
    assert(z.size() == v.size());
    const std::size_t n = v.size();
    double sum = 0.0;
#pragma omp simd reduction(+ : sum)
    for (std::size_t i = 0; i < n; ++i) {
        double value = z[i];
        value += a * double{x[i]};
        const double difference = y[i] - value;
        v[i] = difference;
        sum += w[i] * difference;
    }
    return sum;
}

}  // namespace

EffectSweep sweep_effects(std::span<const std::vector<Coefficient>> x, std::span<const double> w,
                          std::span<const double> y, std::span<double> effects, std::span<double> r,
                          std::span<double> room) {
    assert(!x.empty() && effects.size() == x.size() && room.size() == r.size());
    // `room` adds up the effects times their columns, each one in the pass after its own.
    std::ranges::fill(room, 0.0);
    EffectSweep sweep;
    double change = 0.0;      // of the effect before u
    bool is_changed = false;  // whether it changed, so that r must follow
    for (std::size_t u = 0; u < x.size(); ++u) {
        WeightedSums sums;
        if (is_changed) {
            sums = next_weighted_sums(-change, effects[u - 1], x[u - 1], w, x[u], r, room);
        } else {
            if (u > 0) add_scaled_vector(effects[u - 1], x[u - 1], room);
            sums = weighted_sums(w, x[u], r);
        }
        is_changed = sums.wxx != 0.0;
        if (is_changed) {
            change = sums.wxy / sums.wxx;
            effects[u] += change;
        } else {
            ++sweep.unchanged;
        }
    }
    sweep.weighted_residual_sum = subtract_from(effects.back(), x.back(), y, w, room, r);
    return sweep;
}

VECTORISED double centre_and_weigh_squares(double mean, std::span<const double> w,
                                           std::span<double> x) {
    assert(w.size() == x.size());
    const std::size_t n = x.size();
    double sum = 0.0;
#pragma omp simd reduction(+ : sum)
    for (std::size_t i = 0; i < n; ++i) {
        const double centred = x[i] - mean;
        x[i] = centred;
        const double wx = w[i] * centred;
        sum += wx * centred;
    }
    return sum;
}

VECTORISED double exponents_below_largest(std::span<const std::size_t> first, double scale,
                                          std::span<const double> r, std::span<double> x) {
    assert(first.back() == x.size() && r.size() == x.size());
    double largest_sum = 0.0;
    for (std::size_t j = 0; j + 1 < first.size(); ++j) {
        const std::size_t from = first[j];
        const std::size_t to = first[j + 1];
#pragma omp simd
        for (std::size_t i = from; i < to; ++i) x[i] = scale * r[i] * r[i];
        double largest = x[from];  // the first of the largest, as std::ranges::max gives it
        for (std::size_t i = from + 1; i < to; ++i) {
            if (largest < x[i]) largest = x[i];
        }
#pragma omp simd
        for (std::size_t i = from; i < to; ++i) x[i] -= largest;
        largest_sum += largest;
    }
    return largest_sum;
}

VECTORISED void normalise_groups(std::span<const std::size_t> first, std::span<double> weights,
                                 std::span<double> sums) {
    assert(first.size() == sums.size() + 1 && first.back() == weights.size());
    for (std::size_t j = 0; j < sums.size(); ++j) {
        const std::size_t from = first[j];
        const std::size_t to = first[j + 1];
        double sum = 0.0;
        for (std::size_t i = from; i < to; ++i) sum += weights[i];  // in turn
#pragma omp simd
        for (std::size_t i = from; i < to; ++i) weights[i] /= sum;
        sums[j] = sum;
    }
}

VECTORISED void weigh_by_exponentials(std::span<const double> weights, std::span<double> x) {
    assert(weights.size() == x.size());
    const std::size_t n = x.size();
#pragma omp simd
    for (std::size_t i = 0; i < n; ++i) {
        const double value = polynomial_exp(x[i]);
        x[i] = weights[i] * (x[i] < -largest_exponent ? 0.0 : std::isnan(x[i]) ? x[i] : value);
    }
}

double sum_of_logs(std::span<const double> x) {
    double sum = 0.0;
    for (std::size_t from = 0; from < x.size(); from += block_size) {
        const std::span block = x.subspan(from, std::min(block_size, x.size() - from));
        const double block_sum = block_sum_of_logs(block.data(), block.size());
        if (std::isnan(block_sum)) {
            for (const double value : block) sum += std::log(value);
        } else {
            sum += block_sum;
        }
    }
    return sum;
}

MixtureLikelihood mixture_posteriors(std::span<const double> base_prior,
                                     const MixtureClass& first) {
    return mixture(base_prior, std::array{first});
}

MixtureLikelihood mixture_posteriors(std::span<const double> base_prior, const MixtureClass& first,
                                     const MixtureClass& second) {
    return mixture(base_prior, std::array{first, second});
}

}  // namespace vintara
