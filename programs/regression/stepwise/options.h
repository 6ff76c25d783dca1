#pragma once

#include <vector>

#include "frame/options.h"
#include "frame/study.h"

namespace vintara {

extern const Program wirrel;

// The most markers that may enter a model: what the smallest sample among the traits can bear, and
// no more than `srupper`. When that is not every marker, backward elimination cannot start, and
// `srM` changes to forward selection. The user is told of both.
int settle_step_bound(ParamRecord& params, const Study& study, const std::vector<int>& traits);

}  // namespace vintara
