// The last report on a trait: the variance components, their shares of the phenotypic variance,
// and the table of estimates.
#pragma once

#include "base/output_file.h"
#include "multiple_interval/estimates.h"

namespace vintara {

void write_variance_report(const MimModel& model, const VarianceComponents& components,
                           const MimWork& work, OutputFile& file);

}  // namespace vintara
