// Householder QR decomposition and least squares. A matrix of n rows and p columns is held by
// columns: element (i, j) is x[j][i].
#pragma once

#include <span>

#include "base/array.h"

namespace vintara {

struct QrFactors {
    Matrix<double> x;     // R on and above the diagonal, the Householder vectors below it
    Array<double> qraux;  // the first component of each Householder vector; 0 for none
    Array<int> jpvt;      // for each position, the input column that now stands there
};

// What column pivoting may do with a column.
enum class ColumnRole {
    initial,  // moved to the front and left there
    free,
    final,  // moved to the end and left there
};

// Pivots when `roles` has an entry for every column, and not at all when it is empty.
QrFactors qr_decompose(Matrix<double> x, const Array<ColumnRole>& roles = {});

// The results that qr_apply is to compute: those whose vector is not empty.
struct QrRequest {
    std::span<double> qy;   // Q y
    std::span<double> qty;  // Q' y
    std::span<double> b;    // the k coefficients, in pivot order
    std::span<double> rsd;  // y - X b
    std::span<double> xb;   // X b
};

// Applies the first k columns of the decomposition to y. Returns 0, or the index of the zero
// diagonal element of R at which solving for the coefficients stopped.
int qr_apply(const QrFactors& qr, int k, std::span<const double> y, const QrRequest& request);

struct LeastSquaresFit {
    Array<double> coefficients;  // in the input's column order; 0 for a column beyond the rank
    Array<double> residuals;
    int rank = 0;
};

// Pivoted least squares. The rank stops at the first column, in pivot order, whose part outside the
// earlier ones is not longer than `tolerance` times its own length; that and the columns after it
// depend on the others, and get the coefficient 0. Neither a column's scale nor the trait's unit
// changes the rank. With a tolerance of 0 only an exact 0 stops it.
LeastSquaresFit qr_least_squares(Matrix<double> x, std::span<const double> y, double tolerance);

}  // namespace vintara
