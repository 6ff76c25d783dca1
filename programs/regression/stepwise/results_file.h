#pragma once

#include "base/output_file.h"
#include "regression/stepwise/design.h"

namespace vintara {

// One trait's section of the stepwise results file: the markers with a positive rank, in map order.
void write_stepwise_section(const MarkerList& list, const StepwiseDesign& design, int method,
                            int trait, OutputFile& file);

}  // namespace vintara
