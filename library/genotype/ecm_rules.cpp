/*
 * Decides when an ECM fit stops: at the cap on E-steps, or earlier once the log-likelihood has
 * settled.
 */
#include "genotype/ecm_rules.h"

#include <cmath>

namespace vintara {

bool ecm_has_ended(int e_steps, double old_loglik, double new_loglik) {
    constexpr int fewest_e_steps = 2;
    constexpr int most_e_steps = 10000;
    constexpr double tolerance = 1e-8;
    if (e_steps >= most_e_steps) return true;
    const double change = std::abs(new_loglik - old_loglik);
    // The relative test helps large values: from 1000, a change of 0.000005 is 5e-9 of it and ends
    // the fit. A NaN passes neither test and runs to the cap.
    return e_steps >= fewest_e_steps &&
           (change < tolerance || (old_loglik > 1.0 && change / old_loglik < tolerance));
}

}  // namespace vintara
