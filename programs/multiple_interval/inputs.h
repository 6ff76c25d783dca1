// The traits to analyse and the models from which they start, checked before any file is written.
#pragma once

#include <vector>

#include "frame/study.h"
#include "multiple_interval/model.h"

namespace vintara {

struct TraitStart {
    int trait = 0;
    MimModel model;  // empty unless the work code asks for the input model
};

// Refuses a trait or a model with which the analysis cannot give sound figures. A trait that does
// not vary is passed over if another does.
std::vector<TraitStart> load_starting_models(const ParamRecord& params, const Study& study,
                                             const Array<int>& traits);

}  // namespace vintara
