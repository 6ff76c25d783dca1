// What the fits and searches tell the user while they run: warnings in the log, which stays open
// because there may be one for every individual in every fit, and signs of life on the console.
#pragma once

#include "base/output_file.h"
#include "frame/params.h"
#include "multiple_interval/genotypes.h"

namespace vintara {

// For each individual whose listed genotypes lack a good part of its probability.
void warn_of_lost_priors(const MultilocusGenotypes& rows, OutputFile& log);

void warn_of_zero_denominator(const ParamRecord& params, OutputFile& log);

// The sample is too small for the limit that the user set.
void warn_of_lower_qtl_limit(const ParamRecord& params, int limit, OutputFile& log);
void warn_of_lower_epistasis_limit(const ParamRecord& params, int limit, OutputFile& log);

// advance_spinner, when progress is shown.
int turn_spinner(const ParamRecord& params, int step);

}  // namespace vintara
