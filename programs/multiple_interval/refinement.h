// Moving the QTL of a model to better positions, one after the other.
#pragma once

#include "multiple_interval/fit.h"

namespace vintara {

// Each QTL takes the best position of a walk over its interval. It stays where it is when the
// model is no better with it at any of them than without it, or than with it where it stands.
void refine_positions_within_intervals(MimModel& model, MimWork& work);

// Each QTL moves to the best position of the interval to its left or right, when that holds no
// QTL and lowers the criterion. Ends with a fit of the model.
void refine_positions_adjacent_intervals(MimModel& model, MimWork& work);

}  // namespace vintara
