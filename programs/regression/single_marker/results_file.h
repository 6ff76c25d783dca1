// The single-marker results file: a section for each trait, and after it the permutation test.
// Emtoran finds a section by its "-t" line, and its rows between the third and the fourth rule.
#pragma once

#include <span>

#include "base/output_file.h"
#include "regression/single_marker/permutations.h"
#include "regression/single_marker/scan.h"

namespace vintara {

// Between the sections of two traits.
void write_form_feed(OutputFile& file);

void write_simple_regression_results(const ParamRecord& params, const GeneticMap& map, int trait,
                                     std::span<const SimpleResult> results, OutputFile& file);
void write_covariate_regression_results(const ParamRecord& params, const GeneticMap& map, int trait,
                                        std::span<const CovariateResult> results, OutputFile& file);

void write_permutation_appendix(const GeneticMap& map, const MarkerPermutations& test,
                                OutputFile& file);

}  // namespace vintara
