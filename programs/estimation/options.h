#pragma once

#include "frame/options.h"

namespace vintara {

extern const Program sardeen;

// Whether the user gave -S, which permutations then override; the resource file's counts as not.
bool is_threshold_given();

// A likelihood ratio as the user wants to see it: as it is, or as a LOD score.
double in_shown_unit(const ParamRecord& params, double lr);

// `siglevel`, which the record holds in the user's unit, as a likelihood ratio.
double lr_threshold(const ParamRecord& params);

}  // namespace vintara
