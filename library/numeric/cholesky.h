// Cholesky factorisation of a symmetric matrix [1..n][1..n], held by columns: element (i, j) is
// a[j][i]. Results go to the upper triangle; the lower one is left as it is.
#pragma once

#include "base/array.h"
#include "numeric/determinant.h"

namespace vintara {

// Overwrites the upper triangle with R, where A = R'R, and returns 0; or returns the order of the
// first leading minor that is not positive definite.
int cholesky_factor(Matrix<double>& a);

// The determinant of A from its factor, and on request the inverse in the factor's place.
Determinant cholesky_det_inverse(Matrix<double>& a, Inverse inverse);

}  // namespace vintara
