#pragma once

#include "frame/options.h"
#include "frame/run.h"

namespace vintara {

extern const Program sardeen;

// A likelihood ratio as the user wants to see it: as it is, or as a LOD score.
double in_shown_unit(const ParamRecord& params, double lr);

// `siglevel`, which the record holds in the user's unit, as a likelihood ratio.
double lr_threshold(const ParamRecord& params);

// The resource file keeps -S without its unit, beside the -L under which it was written. Notes a
// threshold that the run takes from it under another -L, so that it counts in the other unit.
void note_threshold_in_other_unit(const Run& run);

}  // namespace vintara
