/*
 * Converts between recombination fractions and map distances by a choice of map functions, with
 * Morgans as the inner unit of distance. The single public conversion settles negative, zero and
 * unlinked values, scales centimorgans and then calls the formula for its direction. Where a
 * function has no direct formula one way, a bisection over the opposite formula supplies it.
 * Function and parameter are globals read at each call, so both must be set before a value is
 * converted, and a later change alters the results.
 */
#include "genetics/map_function.h"

#include <cmath>

namespace vintara {

MapFunction current_map_function = MapFunction::haldane;
double map_function_parameter = 0.0;

namespace {

constexpr double tolerance = 1e-5;

// Solves f(v) = target for an increasing f. A target beyond the bracket gives its nearer end.
double bisect(double (*f)(double), double target, double low, double high) {
    for (;;) {
        const double middle = (low + high) * 0.5;
        const double value = f(middle);
        // The tolerance applies to f(middle), not to the argument. The negated test also holds for
        // NaN, which therefore ends the search at the current middle.
        if (!(std::abs(value - target) > tolerance)) return middle;
        // Once low and high are neighbouring doubles, halving makes no progress and the loop would
        // never end.
        if (middle <= low || middle >= high) return value > target ? low : high;
        (value > target ? high : low) = middle;
    }
}

double fixed_form_distance(double r) {
    return 0.5 * (std::atanh(2.0 * r) + std::atan(2.0 * r));
}

// The parameter weights the four terms: 0 leaves r itself, 0.5 gives Kosambi's function and 1
// gives Haldane's.
double rao_distance(double r) {
    const double p = map_function_parameter;
    const double kosambi_term = (1 - p) * p * (1 + 4 * p) * std::log((1 + 2 * r) / (1 - 2 * r));
    const double arctangent_term = 8 * p * (p - 1) * (2 * p - 1) * std::atan(2 * r);
    const double haldane_term = (2 * p - 1) * p * (1 - 4 * p) * std::log(1 - 2 * r);
    const double morgan_term = (1 - 2 * p) * (1 - p) * (1 - 4 * p) * r;
    return (kosambi_term + arctangent_term) / 3.0 + haldane_term / 6.0 + morgan_term;
}

double sturt_fraction(double d) {
    const double p = map_function_parameter;
    return 0.5 * (1.0 - (1.0 - d / p) * std::exp((1.0 - 2.0 * p) * d / p));
}

double sturt_distance(double r) {
    constexpr double longest_distance = 1000.0;
    // Steps up by whole Morgans until the bracket's upper end reaches r. With p = 1 and r = 0.3,
    // the fraction at 1.00001 is about 0.5, so the bracket stays 0.00001 to 1.00001.
    double low = tolerance;
    while (low < longest_distance && sturt_fraction(low + 1.0) < r) low += 1.0;
    return bisect(sturt_fraction, r, low, low + 1.0);
}

// d in Morgans.
double fraction_of(double d) {
    const double p = map_function_parameter;
    switch (current_map_function) {
        case MapFunction::kosambi:
            return 0.5 * (1.0 - std::exp(-4.0 * d)) / (1.0 + std::exp(-4.0 * d));
        case MapFunction::morgan: return d;
        case MapFunction::fixed_form:
            return bisect(fixed_form_distance, d, tolerance, unlinked_fraction - tolerance);
        case MapFunction::rao:
            // The bracket stops short of 0.5, where the logarithms of rao_distance become
            // infinite.
            return bisect(rao_distance, d, tolerance, unlinked_fraction - tolerance);
        case MapFunction::sturt: return sturt_fraction(d);
        case MapFunction::felsenstein: {
            const double e = std::exp(2.0 * (p - 2.0) * d);
            return (1.0 - e) / (2.0 * (1.0 - (p - 1.0) * e));
        }
        // With p = 2, 1.5 Morgans would give 0.5 * (1 - 0.25) = 0.375, the same as 0.5 Morgans.
        case MapFunction::karlin:
            // Beyond p / 2 the formula folds back, and would give the fraction of another distance.
            if (p >= 0.0 && 2.0 * d > p) return unlinked_fraction;
            return 0.5 * (1.0 - std::pow(1.0 - 2.0 * d / p, p));
        default: return 0.5 * (1.0 - std::exp(-2.0 * d));
    }
}

// In Morgans.
double distance_of(double r) {
    const double p = map_function_parameter;
    switch (current_map_function) {
        case MapFunction::kosambi: return 0.25 * std::log((1.0 + 2.0 * r) / (1.0 - 2.0 * r));
        case MapFunction::morgan: return r;
        case MapFunction::fixed_form: return fixed_form_distance(r);
        case MapFunction::rao: return rao_distance(r);
        case MapFunction::sturt: return sturt_distance(r);
        case MapFunction::felsenstein:
            return std::log((1.0 - 2.0 * r) / (1.0 - 2.0 * (p - 1.0) * r)) / (2.0 * (p - 2.0));
        case MapFunction::karlin: return 0.5 * p * (1.0 - std::pow(1.0 - 2.0 * r, 1.0 / p));
        default: return -0.5 * std::log(1.0 - 2.0 * r);
    }
}

}  // namespace

double convert_map_distance(double x, Conversion direction) {
    if (x < 0.0) return negative_input;
    // Answered before any formula, since a bisection would return a small positive number for 0.
    if (x == 0.0) return 0.0;
    if (direction > Conversion::none && x >= unlinked_fraction) return no_distance;
    switch (direction) {
        case Conversion::centimorgans_to_fraction: return fraction_of(x * morgans_per_centimorgan);
        case Conversion::morgans_to_fraction: return fraction_of(x);
        case Conversion::fraction_to_morgans: return distance_of(x);
        case Conversion::fraction_to_centimorgans: return distance_of(x) * centimorgans_per_morgan;
        default: return x;
    }
}

}  // namespace vintara
