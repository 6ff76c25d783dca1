#include "multitrait/covariance.h"

#include <algorithm>
#include <cmath>
#include <optional>

#include "numeric/cholesky.h"
#include "numeric/kernels.h"
#include "numeric/symmetric.h"

namespace vintara {
namespace {

bool is_finite(const Matrix<double>& matrix) {
    return std::ranges::all_of(matrix, [](const Array<double>& column) {
        return std::ranges::all_of(column, [](double x) { return std::isfinite(x); });
    });
}

// Leaves the inverse of s in the upper triangle of `inverse`; nothing when s has none.
std::optional<Determinant> invert(const Matrix<double>& s, Matrix<double>& inverse) {
    inverse = s;
    if (cholesky_factor(inverse) == 0) return cholesky_det_inverse(inverse, Inverse::compute);
    inverse = s;
    const SymmetricCondition condition = symmetric_factor_condition(inverse);
    if (condition.rcond == 0.0) return std::nullopt;
    return symmetric_det_inertia_inverse(inverse, condition.kpvt, Inverse::compute).det;
}

void mirror_upper_triangle(Matrix<double>& a) {
    for (int j = 1; j <= a.size(); ++j) {
        for (int i = 1; i < j; ++i) a[i][j] = a[j][i];
    }
}

// Rounding can give an inverse to traits of which one is, say, the sum of two others. The share of
// a trait's variance that the others leave unexplained is 1 / (S_jj inverse_jj).
bool has_redundant_trait(const Covariance& covariance) {
    for (int j = 1; j <= covariance.s.size(); ++j) {
        const double unexplained = 1.0 / (covariance.s[j][j] * covariance.inverse[j][j]);
        if (!(std::abs(unexplained) > negligible_share)) return true;
    }
    return false;
}

}  // namespace

Matrix<double> cross_products(const Matrix<double>& vectors) {
    const int p = vectors.size();
    Matrix<double> products = alloc_double_matrix(1, p, 1, p);
    for (int j = 1; j <= p; ++j) {
        for (int i = 1; i <= j; ++i) products[j][i] = dot_product(vectors[i], vectors[j]);
    }
    mirror_upper_triangle(products);
    return products;
}

Trouble covariance_det_inverse(Covariance& covariance) {
    if (!is_finite(covariance.s)) return Trouble::no_estimate;
    const std::optional<Determinant> det = invert(covariance.s, covariance.inverse);
    if (!det || has_redundant_trait(covariance)) {
        return covariance.s.size() == 1 ? Trouble::zero_variance : Trouble::singular_covariance;
    }
    mirror_upper_triangle(covariance.inverse);
    covariance.log_det = log_abs(*det);
    return Trouble::none;
}

}  // namespace vintara
