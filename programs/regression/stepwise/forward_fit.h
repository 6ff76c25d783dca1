// A least-squares fit that grows by one marker at a time. The trait and the columns of the markers
// outside the model are kept as their residuals on the model, so that what a marker would add is
// the regression of the one on the other.
#pragma once

#include <vector>

#include "regression/stepwise/design.h"

namespace vintara {

struct ForwardFit {
    Array<double> residuals;
    double rss = 0.0;
    int entered = 0;                     // markers in the model
    int directions = 0;                  // that they add to the mean and the covariates
    std::vector<MarkerTerm> candidates;  // the others, in map order
};

// The model of the mean and the covariates.
ForwardFit fit_base_model(const StepwiseDesign& design);

// The model against itself with that candidate, which is an index into `candidates`.
NestedFits test_entry(const StepwiseDesign& design, const ForwardFit& fit, int candidate);

void enter_marker(const StepwiseDesign& design, ForwardFit& fit, int candidate);

}  // namespace vintara
