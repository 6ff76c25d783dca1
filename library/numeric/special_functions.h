// The functions behind p values. They are accurate to about seven digits, and end the run through
// fatal_error on impossible arguments.
#pragma once

namespace vintara {

// ln Gamma(x), for x > 0.
double log_gamma(double x);

// The regularised incomplete beta function I_x(a, b), and its continued fraction.
double BETAI(double a, double b, double x);
double BETACF(double a, double b, double x);

// The regularised lower incomplete gamma function P(a, x).
double GAMMP(double a, double x);
// P(a, x) by its series, which suits x < a + 1.
double GSER(double a, double x);
// 1 - P(a, x) by its continued fraction, which suits x >= a + 1.
double GCF(double a, double x);

}  // namespace vintara
