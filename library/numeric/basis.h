// Least squares as a projection. The orthonormal columns Q of a design's QR factorisation are held
// explicitly, so that a residual costs two passes over the data per column, and a fit can grow
// by one column without a new decomposition.
#pragma once

#include <span>
#include <vector>

#include "base/array.h"

namespace vintara {

// A column adds nothing to a fit when less than this share of its length lies outside the others.
inline constexpr double rank_tolerance = 1e-10;

struct Basis {
    Matrix<double> columns;  // [1..rank][1..n], orthonormal
    // The columns of the design, numbered from 1, that column_basis passed over because they
    // depend on the earlier ones, as a careful regression leaves them out. Then the fit has
    // columns.size() parameters, and a passed-over column the coefficient 0.
    std::vector<int> dependent;
    // Those that are all 0, as of a covariate's level that the sample lacks, are passed over too,
    // and only counted.
    int zero_columns = 0;
};

// The basis of the design [1..k][1..n]. A column depends on the earlier ones when less than
// rank_tolerance of its length lies outside them, whatever its scale or that of the others.
Basis column_basis(const Matrix<double>& design);

// Adds the part of the column that the basis lacks; false when there is none.
bool extend_basis(Basis& basis, std::span<const double> column);

// The same for a column that may be all rounding error, such as the residuals of an earlier fit:
// the tolerance is a share of `full_length`, and not of the column's own.
bool extend_basis(Basis& basis, std::span<const double> column, double full_length);

// The least-squares fit of y on the basis, [1..n].
Array<double> projection(const Basis& basis, std::span<const double> y);

// The least-squares residuals of y on the basis: as a new vector, and in place.
Array<double> residuals_on(const Basis& basis, Array<double> y);
void remove_projection(const Basis& basis, std::span<double> y);

}  // namespace vintara
