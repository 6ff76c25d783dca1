// The fit of an interval without a QTL: every trait on the mean, the covariates and the background.
#pragma once

#include <span>

#include "multitrait/background.h"
#include "multitrait/covariance.h"
#include "multitrait/work.h"
#include "numeric/basis.h"

namespace vintara {

// Log-likelihoods and other results are held for [0..p]: for all traits jointly, then for each.
inline constexpr int joint = 0;

struct NullModel {
    Trouble trouble = Trouble::none;  // with any other, the numbers below mean nothing
    Basis design;
    Matrix<double> null_residuals;  // [1..p][1..n]
    Covariance covariance;
    Array<double> null_loglik;  // [0..p]; like every one here, without its term in 2 pi
};

// Columns that depend on the earlier ones are left out, and listed in design.dependent. With as
// many parameters as individuals, there is no estimate.
NullModel fit_null_model(const MultitraitWork& work, std::span<const BackgroundLocus* const> loci);

}  // namespace vintara
