/*
 * Builds an orthonormal basis column by column, by taking from each new column its projection on
 * those already held and scaling the rest to length 1. Fits and residuals then need only dot
 * products with the basis columns. These formulas hold only while the columns stay orthonormal, so
 * new ones should enter through extend_basis.
 */
#include "numeric/basis.h"

#include <algorithm>

#include "numeric/vectors.h"

namespace vintara {

Basis column_basis(const Matrix<double>& design) {
    Basis basis;
    int j = 0;
    for (const Array<double>& column : design) {
        ++j;
        if (extend_basis(basis, column)) continue;
        // A column of zeros is turned down by extend_basis as well, so the two kinds are told
        // apart here.
        if (std::ranges::all_of(column, [](double x) { return x == 0.0; })) {
            ++basis.zero_columns;
        } else {
            basis.dependent.push_back(j);
        }
    }
    return basis;
}

bool extend_basis(Basis& basis, std::span<const double> column) {
    return extend_basis(basis, column, euclidean_norm(column));
}

bool extend_basis(Basis& basis, std::span<const double> column, double full_length) {
    Array<double> rest(std::vector<double>(column.begin(), column.end()));
    // The second pass removes what rounding left of the first.
    remove_projection(basis, rest);
    remove_projection(basis, rest);
    const double length = euclidean_norm(rest);
    // Written as a negation so that a zero column, where 0 > 0 fails, and a NaN length are both
    // turned down before the division. For a full length of 5 the rest must exceed 5e-10.
    if (!(length > rank_tolerance * full_length)) return false;
    scale_vector(1.0 / length, rest);
    basis.columns.push_back(std::move(rest));
    return true;
}

Array<double> projection(const Basis& basis, std::span<const double> y) {
    Array<double> fitted = dvector(1, static_cast<int>(y.size()));
    for (const Array<double>& q : basis.columns) add_scaled_vector(dot_product(q, y), q, fitted);
    return fitted;
}

Array<double> residuals_on(const Basis& basis, Array<double> y) {
    remove_projection(basis, y);
    return y;
}

void remove_projection(const Basis& basis, std::span<double> y) {
    for (const Array<double>& q : basis.columns) add_scaled_vector(-dot_product(q, y), q, y);
}

}  // namespace vintara
