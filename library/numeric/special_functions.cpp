/*
 * BETAI and GAMMP each choose the expansion that converges quickly for their arguments and
 * multiply it by a factor computed through log_gamma, in logarithms so that large gamma values do
 * not overflow. The continued fractions in BETACF and GCF run forward through extend and rescale,
 * and the series in GSER adds up terms. Each of the three stops once has_settled or a like
 * relative test holds, and calls fatal_error after max_steps passes.
 */
#include "numeric/special_functions.h"

#include <cmath>

#include "base/failure.h"

namespace vintara {
namespace {

constexpr int max_steps = 100;
constexpr double tolerance = 3.0e-7;

// x^a e^-x / Gamma(a)
double gamma_density_factor(double a, double x) {
    return std::exp(-x + a * std::log(x) - log_gamma(a));
}

// The last two convergents of a continued fraction, scaled so that they stay in range.
struct Convergents {
    double earlier_numerator;
    double earlier_denominator;
    double numerator;
    double denominator;
};

// Appends the term partial / (whole + ...).
void extend(Convergents& c, double partial, double whole) {
    // The whole right side is evaluated before the assignment, so the new convergent is built from
    // the old values.
    c = {c.numerator, c.denominator, whole * c.numerator + partial * c.earlier_numerator,
         whole * c.denominator + partial * c.earlier_denominator};
}

// Makes the denominator 1 and returns the value of the fraction so far.
double rescale(Convergents& c) {
    const double scale = c.denominator;
    // Dividing both convergents by one number leaves the later ratios unchanged. The denominator
    // must not be 0 here.
    c = {c.earlier_numerator / scale, c.earlier_denominator / scale, c.numerator / scale, 1.0};
    return c.numerator;
}

bool has_settled(double previous, double value) {
    return std::abs(value - previous) < tolerance * std::abs(value);
}

}  // namespace

// The approximation of Lanczos with six coefficients.
double log_gamma(double x) {
    constexpr double coefficients[] = {76.18009173,  -86.50532033,   24.01409822,
                                       -1.231739516, 0.120858003e-2, -0.536382e-5};
    constexpr double sqrt_two_pi = 2.50662827465;
    const double shifted = x + 4.5;
    // This has to precede the loop, which advances x. At x = 1 it is about -4.648 and the
    // logarithm returned with it about 4.648, giving ln Gamma(1) = 0.
    const double leading = (x - 0.5) * std::log(shifted) - shifted;
    double series = 1.0;
    for (const double coefficient : coefficients) {
        series += coefficient / x;
        x += 1.0;
    }
    return leading + std::log(sqrt_two_pi * series);
}

double BETAI(double a, double b, double x) {
    if (x < 0.0 || x > 1.0) fatal_error("Bad x in routine BETAI");
    if (x == 0.0 || x == 1.0) return x;
    const double factor = std::exp(log_gamma(a + b) - log_gamma(a) - log_gamma(b) +
                                   a * std::log(x) + b * std::log(1.0 - x));
    // Beyond this bound the fraction converges slowly, so I_x(a, b) = 1 - I_(1-x)(b, a) is used;
    // factor is the same for both. With a = 2 and b = 3 the bound is 3/7, so x = 0.8 leads to
    // BETACF(3, 2, 0.2).
    if (x < (a + 1.0) / (a + b + 2.0)) return factor * BETACF(a, b, x) / a;
    return 1.0 - factor * BETACF(b, a, 1.0 - x) / b;
}

double BETACF(double a, double b, double x) {
    Convergents fraction{1.0, 1.0, 1.0, 1.0 - (a + b) * x / (a + 1.0)};
    for (int m = 1; m <= max_steps; ++m) {
        // After a rescale the denominator is 1, so the numerator alone is the last value.
        const double previous = fraction.numerator;
        const double middle = a + 2.0 * m;
        extend(fraction, m * (b - m) * x / ((middle - 1.0) * middle), 1.0);
        extend(fraction, -(a + m) * (a + b + m) * x / (middle * (middle + 1.0)), 1.0);
        const double value = rescale(fraction);
        if (has_settled(previous, value)) return value;
    }
    fatal_error("a or b too big, or ITMAX too small in BETACF");
}

double GAMMP(double a, double x) {
    if (x < 0.0 || a <= 0.0) fatal_error("Invalid arguments in routine GAMMP");
    return x < a + 1.0 ? GSER(a, x) : 1.0 - GCF(a, x);
}

double GSER(double a, double x) {
    if (x < 0.0) fatal_error("x less than 0 in routine GSER");
    if (x == 0.0) return 0.0;
    // The terms are x^n / (a (a+1) ... (a+n)). For a = x = 1 they are 1, 1/2, 1/6 and so on,
    // adding up to e - 1; times the factor 1/e this gives 0.632.
    double term = 1.0 / a;
    double sum = term;
    for (int n = 1; n <= max_steps; ++n) {
        term *= x / (a + n);
        sum += term;
        if (std::abs(term) < std::abs(sum) * tolerance) return sum * gamma_density_factor(a, x);
    }
    fatal_error("a too large, ITMAX too small in routine GSER");
}

double GCF(double a, double x) {
    Convergents fraction{0.0, 1.0, 1.0, x};
    double previous = 0.0;
    for (int n = 1; n <= max_steps; ++n) {
        extend(fraction, n - a, 1.0);
        extend(fraction, n, x);
        // There is no value to compare yet; the unscaled convergents carry over to the next pass.
        if (fraction.denominator == 0.0) continue;
        const double value = rescale(fraction);
        if (has_settled(previous, value)) return value * gamma_density_factor(a, x);
        previous = value;
    }
    fatal_error("a too large, ITMAX too small in routine GCF");
}

}  // namespace vintara
