/*
 * Checks least squares and matrix factorisations mostly by what their results must satisfy:
 * residuals orthogonal to the columns, factors that rebuild the matrix, an inverse that multiplies
 * back to the identity. Small cases worked by hand pin down the values and return codes. A Matrix
 * is a list of columns, and both it and Array count from 1, while plain vectors and spans count
 * from 0. The factorisations overwrite their argument, so the tests factor a copy wherever they
 * need the matrix again.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <numeric>
#include <random>

#include "numeric/basis.h"
#include "numeric/cholesky.h"
#include "numeric/qr.h"
#include "numeric/symmetric.h"
#include "numeric/vectors.h"

namespace vintara {
namespace {

Matrix<double> random_columns(int columns, int rows) {
    static std::mt19937 random(1);
    Matrix<double> x = alloc_double_matrix(1, columns, 1, rows);
    for (Array<double>& column : x) {
        for (double& value : column) value = std::uniform_real_distribution(-1.0, 1.0)(random);
    }
    return x;
}

// ASSERT_EQ leaves only this helper when the sizes differ, and the calling test goes on. Elements
// are reported from 1, as the arrays count.
void expect_near(std::span<const double> x, std::span<const double> y) {
    ASSERT_EQ(x.size(), y.size());
    for (std::size_t i = 0; i < x.size(); ++i) {
        EXPECT_NEAR(x[i], y[i], 1e-10) << "element " << i + 1;
    }
}

TEST(Vectors, NormSurvivesHugeAndTinyElements) {
    // The squares of 3e200 overflow and those of 3e-200 vanish, so a plain root of the sum of
    // squares would give infinity or 0.
    for (const double unit : {1.0, 1e200, 1e-200}) {
        EXPECT_NEAR(euclidean_norm(std::vector{3 * unit, -4 * unit}) / unit, 5.0, 1e-14);
    }
    // Positions count from 1, and of two equal magnitudes the first wins.
    EXPECT_EQ(index_of_max_abs(std::vector{1.0, -3.0, 3.0}), 2);
}

TEST(LeastSquares, FitsALineAsByHand) {
    // The means are 1.5 and 2.5, the slope is 6 / 5 = 1.2 and the intercept 2.5 - 1.5 * 1.2 = 0.7.
    const auto fit =
        qr_least_squares({{1, 1, 1, 1}, {0, 1, 2, 3}}, std::vector{1.0, 2.0, 2.0, 5.0}, 0);
    expect_near(fit.coefficients, std::vector{0.7, 1.2});
    expect_near(fit.residuals, std::vector{0.3, 0.1, -1.1, 0.7});
}

TEST(LeastSquares, QrAndProjectionPassOverCollinearColumns) {
    Matrix<double> x = random_columns(6, 20);
    // Column 2 is all 0 and column 5 is column 1 less three times column 3, which leaves a rank of
    // 4 out of 6.
    x[2] = dvector(1, 20);
    x[5] = x[1];
    add_scaled_vector(-3.0, x[3], x[5]);
    const Array<double> y = random_columns(1, 20)[1];

    const LeastSquaresFit fit = qr_least_squares(x, y, rank_tolerance);
    EXPECT_EQ(fit.rank, 4);
    Array<double> rebuilt = fit.residuals;
    for (int j = 1; j <= 6; ++j) {
        EXPECT_NEAR(dot_product(x[j], fit.residuals), 0.0, 1e-12);
        // Residuals plus fitted values must give y again, whichever of the dependent columns was
        // passed over.
        add_scaled_vector(fit.coefficients[j], x[j], rebuilt);
    }
    expect_near(rebuilt, y);

    const Basis basis = column_basis(x);
    EXPECT_EQ(basis.columns.size(), 4);
    Array<double> residuals = y;
    remove_projection(basis, residuals);
    expect_near(residuals, fit.residuals);
}

TEST(LeastSquares, NoScaleOfAColumnChangesTheRank) {
    // Column 4 is 1 + 2 - 3, so it depends on the earlier ones; the others do not.
    Matrix<double> x = random_columns(4, 12);
    x[4] = x[1];
    add_scaled_vector(1.0, x[2], x[4]);
    add_scaled_vector(-1.0, x[3], x[4]);
    const Array<double> y = random_columns(1, 12)[1];
    const Matrix<double> without{x[1], x[2], x[3]};
    const LeastSquaresFit by_hand = qr_least_squares(without, y, rank_tolerance);
    for (const double scale : {1.0, 1e-9, 3e11}) {
        // Each column is scaled in turn, the dependent one included, so a rank test against an
        // absolute size would fail for some of them.
        for (int j = 1; j <= 4; ++j) {
            Matrix<double> scaled = x;
            scale_vector(scale, scaled[j]);
            const LeastSquaresFit fit = qr_least_squares(scaled, y, rank_tolerance);
            ASSERT_EQ(fit.rank, 3) << scale << ", column " << j;
            expect_near(fit.residuals, by_hand.residuals);
            // As the fitted values are the same, so is any combination of the coefficients.
            Array<double> fitted = dvector(1, 12);
            for (int k = 1; k <= 4; ++k) add_scaled_vector(fit.coefficients[k], scaled[k], fitted);
            Array<double> expected = y;
            add_scaled_vector(-1.0, by_hand.residuals, expected);
            expect_near(fitted, expected);
        }
    }
    // A tiny column that is not dependent counts, beside a huge one.
    Matrix<double> apart = random_columns(2, 12);
    scale_vector(1e9, apart[1]);
    scale_vector(1e-9, apart[2]);
    EXPECT_EQ(qr_least_squares(apart, y, rank_tolerance).rank, 2);
}

TEST(LeastSquares, FactorsRebuildTheColumnsInPivotOrder) {
    using enum ColumnRole;
    Matrix<double> x = random_columns(5, 5);
    scale_vector(100.0, x[5]);
    const QrFactors qr = qr_decompose(x, {final, free, initial, free, free});
    // The initial column 3 goes first and the final column 1 last. Among the free ones, column 5
    // leads because scaling made it the longest.
    EXPECT_EQ(qr.jpvt[1], 3);
    EXPECT_EQ(qr.jpvt[2], 5);
    EXPECT_EQ(qr.jpvt[5], 1);
    for (int j = 1; j <= 5; ++j) {
        Array<double> r = dvector(1, 5), column = r, qty = r, xb = r;
        // Only the first j entries of column j belong to R. The rest of r stays 0, so that Q times
        // r is the original column.
        copy_vector(qr.x[j].slice(1, j), r.slice(1, j));
        qr_apply(qr, 5, r, {.qy = column});
        expect_near(column, x[qr.jpvt[j]]);
        // The column lies in the span of the first j, so its projection xb is the column itself.
        qr_apply(qr, j, column, {.qty = qty, .xb = xb});
        expect_near(qty, r);
        expect_near(xb, column);
    }
    Array<double> b = dvector(1, 2);
    // The second column is 0, so R has a 0 at its second diagonal place and cannot be solved for
    // b. The call returns that place.
    EXPECT_EQ(qr_apply(qr_decompose({{1, 1, 1}, {0, 0, 0}}), 2, std::vector(3, 1.0), {.b = b}), 2);
}

// The sum over all permutations.
double plain_determinant(const Matrix<double>& a) {
    Array<int> order = ivector(1, a.size());
    // next_permutation visits every order only when it starts from the ascending one.
    std::iota(order.begin(), order.end(), 1);
    double sum = 0.0;
    do {
        double product = 1.0;
        for (int i = 1; i <= a.size(); ++i) {
            product *= a[i][order[i]];
            // Each pair out of order flips the sign. For {{1, 2}, {2, 1}} the orders give 1 and
            // -4, so the determinant is -3.
            for (int j = 1; j < i; ++j) product *= order[j] > order[i] ? -1.0 : 1.0;
        }
        sum += product;
    } while (std::next_permutation(order.begin(), order.end()));
    return sum;
}

// Returns the 1-norm of the inverse, of which `upper` holds the upper triangle.
double expect_inverse(const Matrix<double>& a, Matrix<double> upper, const Determinant& det) {
    EXPECT_NEAR(det.mantissa * std::pow(10.0, det.exponent) / plain_determinant(a), 1.0, 1e-8);
    EXPECT_TRUE(std::abs(det.mantissa) >= 1.0 && std::abs(det.mantissa) < 10.0);
    double norm = 0.0;
    for (int j = 1; j <= a.size(); ++j) {
        // Only the upper triangle is filled in, so it is mirrored before whole columns are used.
        // The matrix was passed by value, so the caller's copy keeps its form.
        for (int i = j + 1; i <= a.size(); ++i) upper[j][i] = upper[i][j];
        for (int i = 1; i <= a.size(); ++i) EXPECT_NEAR(dot_product(a[i], upper[j]), i == j, 1e-8);
        norm = std::max(norm, sum_abs_vector(upper[j]));
    }
    return norm;
}

TEST(Factorisations, CholeskyInvertsWhatIsPositiveDefinite) {
    for (int n = 1; n <= 6; ++n) {
        const Matrix<double> x = random_columns(n, 10);
        Matrix<double> a = alloc_double_matrix(1, n, 1, n);
        for (int i = 1; i <= n; ++i) {
            // Products of up to 6 independent columns of 10 rows form a positive definite matrix.
            for (int j = 1; j <= n; ++j) a[i][j] = dot_product(x[i], x[j]);
        }
        Matrix<double> factor = a;
        ASSERT_EQ(cholesky_factor(factor), 0);
        const Determinant det = cholesky_det_inverse(factor, Inverse::compute);
        expect_inverse(a, factor, det);
    }
    Matrix<double> indefinite{{1, 2}, {2, 1}};
    // The second pivot is 1 - 2 * 2 = -3, so the factorisation stops at order 2 and returns it.
    EXPECT_EQ(cholesky_factor(indefinite), 2);
}

// A small diagonal forces interchanges and blocks of order 2.
TEST(Factorisations, DiagonalPivotingInvertsWhatIsIndefinite) {
    for (int trial = 0; trial < 120; ++trial) {
        // Orders run from 2 to 6. As 5 and 2 have no common factor, each order meets both the
        // small and the full diagonal.
        const int n = 2 + trial % 5;
        Matrix<double> a = random_columns(n, n);
        double norm = 0.0;
        for (int i = 1; i <= n; ++i) {
            a[i][i] *= trial % 2 == 0 ? 0.1 : 1.0;
            for (int j = i + 1; j <= n; ++j) a[j][i] = a[i][j];
            // Row i is complete here: earlier passes filled in the part before the diagonal.
            norm = std::max(norm, sum_abs_vector(a[i]));
        }
        Matrix<double> factor = a;
        const SymmetricCondition condition = symmetric_factor_condition(factor);
        const auto [det, inertia] =
            symmetric_det_inertia_inverse(factor, condition.kpvt, Inverse::compute);
        const double true_rcond = 1.0 / (norm * expect_inverse(a, factor, det));
        // The condition is estimated from a lower bound on the norm of the inverse, so it may come
        // out too large but not too small, apart from rounding.
        EXPECT_GE(condition.rcond, true_rcond * (1 - 1e-9));
        EXPECT_LE(condition.rcond, true_rcond * 20);
        EXPECT_EQ(inertia.positive + inertia.negative, n);
        // The determinant is the product of the eigenvalues, so it is negative just when an odd
        // number of them are.
        EXPECT_EQ(inertia.negative % 2 == 1, det.mantissa < 0.0);
    }
}

TEST(Factorisations, ASingularMatrixHasNoConditionAndAZeroEigenvalue) {
    // The eigenvalues are 4 and 0, so the determinant is 0 and its mantissa is exactly 0, outside
    // the usual range from 1 to 10.
    Matrix<double> a{{2, 2}, {2, 2}};
    const SymmetricCondition condition = symmetric_factor_condition(a);
    const auto [det, inertia] = symmetric_det_inertia_inverse(a, condition.kpvt, Inverse::skip);
    EXPECT_EQ(condition.rcond, 0.0);
    EXPECT_EQ(det.mantissa, 0.0);
    EXPECT_EQ(inertia.zero, 1);
}

}  // namespace
}  // namespace vintara
