// The three ways to rank the markers. Each takes a list whose ranks are 0. It gives the markers
// that it keeps a positive `rank`, 1 for the most important, and as `value1` the F with which they
// entered or left the model.
#pragma once

#include "regression/stepwise/design.h"
#include "regression/stepwise/progress.h"

namespace vintara {

// Adds the best marker at each of `bound` steps, as long as one has a positive F.
void forward_selection(const StepwiseDesign& design, int bound, MarkerList& list,
                       StepwiseProgress& progress);

// Adds markers while their p value is at most `p_in`. When one fails to enter, those in the model
// are tested once more, and the rank of each with a p value above `p_out` is negated.
void forward_backward_selection(const StepwiseDesign& design, int bound, double p_in, double p_out,
                                MarkerList& list, StepwiseProgress& progress);

// Starts from all markers and removes the weakest at each step.
void backward_elimination(const StepwiseDesign& design, MarkerList& list,
                          StepwiseProgress& progress);

}  // namespace vintara
