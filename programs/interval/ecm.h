// The two fits behind every likelihood ratio: the null model of an interval, by least squares, and
// the normal mixture of a test position, by expectation and conditional maximisation (ECM).
// Log-likelihoods leave out the constant -(n/2) ln 2 pi.
#pragma once

#include "genotype/ecm_rules.h"
#include "genotype/effects.h"
#include "genotype/probabilities.h"
#include "numeric/basis.h"

namespace vintara {

struct NullFit {
    // False when nothing is left for a QTL to explain, or the trait's squares overflow.
    bool is_usable = false;
    double variance = 0.0;
    double loglik = 0.0;
};

// The vectors are [1..n], over the individuals of the sample.
struct RegressionWork {
    CrossCode cross;  // the effective one
    Array<double> y;  // the trait, less a constant
    double trait_variance = 0.0;

    // Of the interval.
    Basis design;  // its first column is the mean
    Array<double> residuals;
    NullFit null;

    // Of the test position.
    ClassPriors priors;
    Array<double> posterior_1;  // of the first class
    Array<double> posterior_2;  // of the heterozygote, in a cross of three genotypes
    Array<double> previous_1;   // the posteriors before the last E-step
    Array<double> previous_2;
    Array<double> adjusted_y;  // y less the fitted cofactor part
    Array<double> em_residuals;
};

RegressionWork create_regression_work(const CrossType& cross, const Array<double>& y);

// The design [1..k][1..n] must begin with the mean. Its columns that depend on the earlier ones are
// left out, and listed in work.design.dependent. With as many parameters as individuals, the fit
// is not usable.
void fit_null_model(RegressionWork& work, const Matrix<double>& design);

struct MixtureFit {
    bool has_failed = true;
    double loglik = 0.0;
    double mu1 = failed_effect;  // additive parameter
    double mu2 = failed_effect;  // dominance parameter
    double variance = 0.0;
    double normality = 0.0;  // of the residuals
};

// A resampling needs no more of a fit than its likelihood and effects.
enum class Detail { main_test_only, all_statistics };

// Every number of the result is finite.
MixtureFit ecm_fit(RegressionWork& work, Hypothesis hypothesis, Detail detail);

}  // namespace vintara
