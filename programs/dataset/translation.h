#pragma once

#include "dataset/outputs.h"

namespace vintara {

// Reads the input file, in whichever format it is, and writes it in the run's output format. The
// parameters take its sample size and cross.
void translate(ParamRecord& params, Outputs& outputs);

}  // namespace vintara
