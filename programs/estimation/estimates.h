#pragma once

#include "estimation/inputs.h"

namespace vintara {

// Takes every peak above the threshold, a likelihood ratio, as a QTL. Writes the report and the
// model block to the estimation results, and returns the model of that block.
QtlModel write_estimates(ParamRecord& params, const Inputs& inputs, double threshold,
                         OutputFile& results);

}  // namespace vintara
