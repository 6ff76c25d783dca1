// The second opinion on both regression programs: every model is built and decomposed anew.
#pragma once

#include "frame/study.h"
#include "support/simulated_cross.h"

namespace vintara::test {

// Two QTL, with a tenth of the genotypes and every ninth value of each trait missing.
SimulatedCross incomplete_cross(const std::string& cross, int traits = 1);

// Adds the covariates +sex and +site, the second with a missing level, and a category that is none.
void add_covariates(SimulatedCross& study);

// Writes the study, and reads it as the programs do.
Study written_study(const SimulatedCross& study);

// The numbers of the individuals with a text other than "." for every covariate, and those of them
// that have a value of the trait: the individuals that the fits take.
std::vector<int> labelled_numbers(const Study& study);
Sample analysed_sample(const Study& study, int trait);

// The mean, and for each covariate an indicator of each of its texts but the last to appear among
// all individuals. Built from the texts alone.
Matrix<double> covariate_design(const Study& study, const Sample& sample);

// By qr_least_squares.
double refitted_rss(const Matrix<double>& design, const Array<double>& y);

// The upper tail of the F distribution, for an F that is not divided by `df`.
double f_tail(double f, int df, int residual_df);

}  // namespace vintara::test
