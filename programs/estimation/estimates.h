#pragma once

#include "estimation/inputs.h"
#include "genetics/model_file.h"

namespace vintara {

// The report, the model block and the summaries show the effects with this many decimals.
inline constexpr int effect_decimals = model_decimals;

// Takes every peak above the threshold, a likelihood ratio, as a QTL. Writes the report and the
// model block to the estimation results, and returns the model of that block.
QtlModel write_estimates(ParamRecord& params, const Inputs& inputs, double threshold,
                         OutputFile& results);

// Those that have a QTL in it, ascending.
std::vector<int> traits_with_qtl(const QtlModel& model);

}  // namespace vintara
