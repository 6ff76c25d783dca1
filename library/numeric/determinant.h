#pragma once

#include <cmath>

namespace vintara {

// mantissa * 10^exponent, with 1 <= |mantissa| < 10 or a mantissa of 0. In this form the
// determinant of many traits neither overflows nor underflows.
struct Determinant {
    double mantissa = 1.0;
    double exponent = 0.0;
};

inline void multiply_determinant(Determinant& det, double factor) {
    det.mantissa *= factor;
    if (det.mantissa == 0.0 || !std::isfinite(det.mantissa)) return;
    for (; std::abs(det.mantissa) < 1.0; det.exponent -= 1.0) det.mantissa *= 10.0;
    for (; std::abs(det.mantissa) >= 10.0; det.exponent += 1.0) det.mantissa /= 10.0;
}

// ln |det|
inline double log_abs(const Determinant& det) {
    return std::log(std::abs(det.mantissa)) + det.exponent * std::log(10.0);
}

// Whether a factorisation, besides giving the determinant, is to be overwritten by the inverse.
enum class Inverse { skip, compute };

}  // namespace vintara
