// Diagonal-pivoting factorisation A = U D U' of a symmetric matrix that need not be positive
// definite. D has blocks of order 1 and 2. The matrix [1..n][1..n] is held by columns, element
// (i, j) at a[j][i], and only its upper triangle is read and written.
#pragma once

#include "base/array.h"
#include "numeric/determinant.h"

namespace vintara {

// Factors in place and returns the pivot record kpvt. For a block of order 1 at k, kpvt[k] is the
// index exchanged with k. For one of order 2 at k-1 and k, both entries are minus the index
// exchanged with k-1.
Array<int> symmetric_factor(Matrix<double>& a);

struct SymmetricCondition {
    Array<int> kpvt;
    double rcond = 0.0;  // estimated reciprocal condition number; 0 for a singular matrix
    Array<double> z;     // an approximate null vector, of 1-norm 1
};

// symmetric_factor, with an estimate of the condition.
SymmetricCondition symmetric_factor_condition(Matrix<double>& a);

// The numbers of eigenvalues by sign.
struct Inertia {
    int positive = 0;
    int negative = 0;
    int zero = 0;
};

struct SymmetricSummary {
    Determinant det;
    Inertia inertia;
};

// Determinant and inertia of A from its factors, and on request the inverse in their place.
SymmetricSummary symmetric_det_inertia_inverse(Matrix<double>& a, const Array<int>& kpvt,
                                               Inverse inverse);

}  // namespace vintara
