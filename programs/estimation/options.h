#pragma once

#include "frame/options.h"

namespace vintara {

extern const Program sardeen;

// A likelihood ratio as the user wants to see it: as it is, or as a LOD score.
double in_shown_unit(const ParamRecord& params, double lr);

// `siglevel`, which the record holds in the user's unit, as a likelihood ratio.
double lr_threshold(const ParamRecord& params);

}  // namespace vintara
