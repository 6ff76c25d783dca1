// What the analyses tell their user while they fit and scan.
#pragma once

#include <string>

#include "genetics/qtl_model.h"
#include "genetics/stepwise_file.h"

namespace vintara {

// The console line that names a background QTL at verbosity 2.
void show_background_qtl(const QtlRecord& qtl);

// The console message of a failed fit.
void report_failed_fit();

// For the notice: that many fits failed at `offset` Morgans into the node's interval.
void note_failed_fits(const MarkerNode& node, double offset, int count);

// For the notice: of the `columns` of the mean and the covariates' indicators, that many depend on
// the earlier ones, and are left out of the trait's fits.
void note_dependent_covariates(int trait, int dependent, int columns);

// For the notice: the null fit of the node's interval for `whose` ("trait 2") left out that many
// of its design's columns, as they depend on the earlier ones. An interval counts once.
void note_dependent_columns(const std::string& whose, const MarkerNode& node, int dependent,
                            int columns);

// For the notice: the analysis of `whose` ("trait 2") was asked for under `model`, but is interval
// mapping, because `why` ("there is no vintara.sr"). The results files call it model 3.
void note_model_fallback(int model, const std::string& whose, const std::string& why);

// The `why` of a background of stepwise ranks that holds no marker, by how reading `path` ended.
std::string why_no_ranks(const std::string& path, StepwiseRanks::Source source, int method);

}  // namespace vintara
