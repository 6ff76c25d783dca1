// What the analyses tell their user while they fit and scan.
#pragma once

#include <string>

#include "genetics/qtl_model.h"
#include "genetics/stepwise_file.h"
#include "numeric/basis.h"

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

// For the notice: the null fit of the node's interval for `whose` ("trait 2") left out the columns
// of its design that depend on the earlier ones, as `design` lists them. An interval counts once.
void note_dependent_columns(const std::string& whose, const MarkerNode& node, const Basis& design);

// For the notice: the analysis of `whose` ("trait 2") was asked for under `model`, but is interval
// mapping, because `why` ("there is no vintara.sr"). The results files call it model 3.
void note_model_fallback(int model, const std::string& whose, const std::string& why);

// For the notice: the analysis of `whose` under `model`, whose background are the ranks of `method`
// in `path`, is interval mapping, as the ranks read put no marker into it. A section in which the
// regression ranked no marker, as it does where no marker has an effect, is told as that; a section
// that is not there, or whose rows name no marker of the map, as a model that lacks its input.
void note_unranked_background(int model, const std::string& whose, const std::string& path,
                              const StepwiseRanks& ranks, int method);

}  // namespace vintara
