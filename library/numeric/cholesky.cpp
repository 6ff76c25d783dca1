/*
 * Factors a symmetric matrix in place, then gets its determinant and inverse from the factor. The
 * second step needs a factorisation that returned 0, since it divides by the diagonal.
 */
#include "numeric/cholesky.h"

#include <cmath>
#include <utility>

#include "numeric/vectors.h"

namespace vintara {
namespace {

void invert_upper_triangle(Matrix<double>& r) {
    for (int k = 1; k <= r.size(); ++k) {
        r[k][k] = 1.0 / r[k][k];
        scale_vector(-r[k][k], r[k].slice(1, k - 1));
        for (int j = k + 1; j <= r.size(); ++j) {
            // The exchange reads the old element and clears it first, so the sum puts only the
            // inverse's value there.
            add_scaled_vector(std::exchange(r[j][k], 0.0), r[k].slice(1, k), r[j].slice(1, k));
        }
    }
}

// Turns the upper triangle U into that of U U'.
void multiply_by_transpose(Matrix<double>& u) {
    for (int j = 1; j <= u.size(); ++j) {
        for (int k = 1; k < j; ++k) add_scaled_vector(u[j][k], u[j].slice(1, k), u[k].slice(1, k));
        // Column j is scaled last, because the columns before it need its unscaled values.
        scale_vector(u[j][j], u[j].slice(1, j));
    }
}

}  // namespace

int cholesky_factor(Matrix<double>& a) {
    for (int j = 1; j <= a.size(); ++j) {
        double squares = 0.0;
        for (int k = 1; k < j; ++k) {
            const double known = dot_product(a[k].slice(1, k - 1), a[j].slice(1, k - 1));
            // a[k][j] lies in the lower triangle, so both triangles must be filled on entry.
            a[j][k] = (a[k][j] - known) / a[k][k];
            squares += a[j][k] * a[j][k];
        }
        const double pivot = a[j][j] - squares;
        if (pivot <= 0.0) return j;
        a[j][j] = std::sqrt(pivot);
    }
    return 0;
}

Determinant cholesky_det_inverse(Matrix<double>& a, Inverse inverse) {
    Determinant det;
    // The diagonal must be read before the inversion overwrites it. Diagonal 2, 2 gives 16, held
    // as 1.6 and exponent 1.
    for (int i = 1; i <= a.size(); ++i) multiply_determinant(det, a[i][i] * a[i][i]);
    if (inverse == Inverse::compute) {
        invert_upper_triangle(a);
        multiply_by_transpose(a);
    }
    return det;
}

}  // namespace vintara
