/*
 * Small vector helpers that work on spans, so whole arrays and slices serve alike. Two-vector
 * routines need equal lengths, which only an assert checks. euclidean_norm tries the plain dot
 * product first and rescales only when that result is unusable.
 */
#include "numeric/vectors.h"

#include <algorithm>
#include <cassert>
#include <cfloat>
#include <cmath>

namespace vintara {

double transfer_sign(double a, double b) {
    return b < 0.0 ? -std::abs(a) : std::abs(a);
}

int index_of_max_abs(std::span<const double> x) {
    if (x.empty()) return 0;
    const auto largest = std::ranges::max_element(x, {}, [](double v) { return std::abs(v); });
    return static_cast<int>(largest - x.begin()) + 1;
}

double sum_abs_vector(std::span<const double> x) {
    if (x.empty()) return -1.0;
    double sum = 0.0;
    for (const double value : x) sum += std::abs(value);
    return sum;
}

double euclidean_norm(std::span<const double> x) {
    const double squares = dot_product(x, x);
    // Below the lower limit, squares lost to underflow could matter; an overflowed sum fails the
    // upper one.
    if (squares >= DBL_MIN / DBL_EPSILON && squares <= DBL_MAX) return std::sqrt(squares);

    const double largest = x.empty() ? 0.0 : std::abs(x[index_of_max_abs(x) - 1]);
    if (largest == 0.0) return 0.0;
    double scaled_squares = 0.0;
    // No quotient exceeds 1 in size. For (3e200, 4e200) the sum is 1.5625, and 4e200 * 1.25 gives
    // 5e200.
    for (const double value : x) scaled_squares += (value / largest) * (value / largest);
    return largest * std::sqrt(scaled_squares);
}

void copy_vector(std::span<const double> x, std::span<double> y) {
    assert(x.size() == y.size());
    std::ranges::copy(x, y.begin());
}

void scale_vector(double a, std::span<double> x) {
    if (a == 0.0) return;
    for (double& value : x) value *= a;
}

void swap_vectors(std::span<double> x, std::span<double> y) {
    assert(x.size() == y.size());
    std::ranges::swap_ranges(x, y);
}

}  // namespace vintara
