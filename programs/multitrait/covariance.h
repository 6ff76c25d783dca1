// The residual covariance matrix S of the p analysed traits.
#pragma once

#include "base/array.h"

namespace vintara {

// A variance counts as 0 when it is less than this share of what it was computed from: its digits
// would be those of rounding.
inline constexpr double negligible_share = 1e-10;

// Why a fit has failed.
enum class Trouble {
    none,
    zero_variance,  // of one trait
    singular_covariance,
    no_estimate,  // an empty genotype class, too many columns, or a number that is not finite
};

// Both matrices are [1..p][1..p] and symmetric.
struct Covariance {
    Matrix<double> s;
    Matrix<double> inverse;
    double log_det = 0.0;  // ln |det S|
};

// The dot products of every two of the vectors.
Matrix<double> cross_products(const Matrix<double>& vectors);

// Fills in the inverse and the determinant of covariance.s, which need not be positive definite.
Trouble covariance_det_inverse(Covariance& covariance);

}  // namespace vintara
