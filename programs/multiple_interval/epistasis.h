// The two searches for interactions between the QTL of a model.
#pragma once

#include "multiple_interval/fit.h"
#include "multiple_interval/work_code.h"

namespace vintara {

// Adds the best epistatic term, again and again while it lowers the criterion by more than the
// parameter lodmim and the model has room for it.
void forward_epistasis_search(MimModel& model, MimWork& work);

// In the last two cases the model is left as it was.
enum class Elimination { done, has_epistasis_already, too_many_terms };

// Adds every epistatic term, and removes the weakest while that costs less than lodmim.
Elimination backward_epistasis_elimination(MimModel& model, EpistasisSearch kind, MimWork& work);

}  // namespace vintara
