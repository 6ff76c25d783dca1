// The summary of Pelloran's results: the peaks of the joint curve, with each trait's effects there.
#pragma once

#include "base/output_file.h"
#include "frame/params.h"

namespace vintara {

// Adds the table of the first section of the record's model and hypothesis to the results. Returns
// false when there is no such section, or only one trait. The threshold is a likelihood ratio.
// A damaged file is refused.
bool summarise_multitrait(const ParamRecord& params, double threshold, OutputFile& results);

}  // namespace vintara
