// The fit of a QTL at one test position: a mixture of multivariate normal distributions, one for
// each genotype class, by the ECM algorithm.
#pragma once

#include "genotype/effects.h"
#include "genotype/probabilities.h"
#include "multitrait/null_model.h"

namespace vintara {

struct FitKind {
    Hypothesis hypothesis;   // `dominance` only in a cross that has it
    bool is_common = false;  // the effects are the same for all traits
};

struct MultitraitFit {
    Trouble trouble = Trouble::none;  // with any other, the fields below are not to be used
    // [0..p]. That of a trait is its own likelihood at the estimates of the joint fit.
    Array<double> loglik;
    // [0..p], as they are reported. [joint] holds the common effects, if the fit has them; the
    // others then hold what each trait alone would make of the same posteriors.
    Array<Effects> effects;
    Covariance covariance;
};

// The null model must be free of trouble. `start` weighs the traits in the first pass of a fit
// with common effects.
MultitraitFit multitrait_ecm(const NullModel& null, const ClassPriors& priors,
                             const CrossType& cross, FitKind kind, const Covariance& start);

}  // namespace vintara
