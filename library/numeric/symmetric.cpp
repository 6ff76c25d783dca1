#include "numeric/symmetric.h"

#include <algorithm>
#include <cmath>
#include <tuple>
#include <utility>

#include "numeric/vectors.h"

namespace vintara {
namespace {

int block_order(const Array<int>& kpvt, int k) {
    return kpvt[k] < 0 ? 2 : 1;
}

// Exchanges rows and columns p and k, where p <= k, within the leading k x k part.
void interchange(Matrix<double>& a, int p, int k) {
    if (p == k) return;
    swap_vectors(a[p].slice(1, p), a[k].slice(1, p));
    for (int j = k; j >= p; --j) std::swap(a[k][j], a[j][p]);
}

// The solution of D x = (u, v) for the block of order 2 at k-1 and k.
std::pair<double, double> solve_block(const Matrix<double>& a, int k, double u, double v) {
    const double off = a[k][k - 1];
    const double upper = a[k - 1][k - 1] / off;
    const double lower = a[k][k] / off;
    const double denominator = lower * upper - 1.0;
    return {(lower * (u / off) - v / off) / denominator,
            (upper * (v / off) - u / off) / denominator};
}

// ---- Factorisation ----

struct Pivot {
    int order;
    int exchanged;  // the index that changes places with the block's first row
};

// The rule of Bunch and Kaufman, whose alpha minimises the bound on the growth of the elements.
Pivot choose_pivot(const Matrix<double>& a, int k) {
    if (k == 1) return {1, 1};
    const double alpha = (1.0 + std::sqrt(17.0)) * 0.125;
    const double diagonal = std::abs(a[k][k]);
    const int imax = index_of_max_abs(a[k].slice(1, k - 1));
    const double colmax = std::abs(a[k][imax]);
    if (diagonal >= alpha * colmax) return {1, k};

    double rowmax = 0.0;
    for (int j = imax + 1; j <= k; ++j) rowmax = std::max(rowmax, std::abs(a[j][imax]));
    for (int i = 1; i < imax; ++i) rowmax = std::max(rowmax, std::abs(a[imax][i]));
    if (std::abs(a[imax][imax]) >= alpha * rowmax) return {1, imax};
    if (diagonal >= alpha * colmax * (colmax / rowmax)) return {1, k};
    return {2, imax};
}

void eliminate_single(Matrix<double>& a, int k) {
    if (a[k][k] == 0.0) return;  // the whole column is 0: a singular block
    for (int j = k - 1; j >= 1; --j) {
        const double multiplier = -a[k][j] / a[k][k];
        add_scaled_vector(multiplier, a[k].slice(1, j), a[j].slice(1, j));
        a[k][j] = multiplier;
    }
}

void eliminate_double(Matrix<double>& a, int k) {
    for (int j = k - 2; j >= 1; --j) {
        const auto [first, second] = solve_block(a, k, -a[k - 1][j], -a[k][j]);
        add_scaled_vector(second, a[k].slice(1, j), a[j].slice(1, j));
        add_scaled_vector(first, a[k - 1].slice(1, j), a[j].slice(1, j));
        a[k][j] = second;
        a[k - 1][j] = first;
    }
}

// ---- Condition estimate ----

double one_norm(const Matrix<double>& a) {
    double norm = 0.0;
    for (int j = 1; j <= a.size(); ++j) {
        double sum = sum_abs_vector(a[j].slice(1, j));
        for (int i = j + 1; i <= a.size(); ++i) sum += std::abs(a[i][j]);
        norm = std::max(norm, sum);
    }
    return norm;
}

// Scales z to 1-norm 1 and returns the factor.
double normalise(Array<double>& z) {
    const double factor = 1.0 / sum_abs_vector(z);
    scale_vector(factor, z);
    return factor;
}

// Divides z by the block of D that ends at k. Where z would grow it is scaled down first, and
// `scale` with it.
void divide_by_block(const Matrix<double>& a, int k, int order, Array<double>& z, double& scale) {
    if (order == 2) {
        std::tie(z[k - 1], z[k]) = solve_block(a, k, z[k - 1], z[k]);
        return;
    }
    if (std::abs(z[k]) > std::abs(a[k][k])) {
        const double factor = std::abs(a[k][k]) / std::abs(z[k]);
        scale_vector(factor, z);
        scale *= factor;
    }
    z[k] = a[k][k] == 0.0 ? 1.0 : z[k] / a[k][k];
}

enum class RightSide {
    growing,  // made on the way of +1 and -1, whichever makes the solution larger
    given,    // z itself
};

// Solves U D x = right side into z, and returns the factor by which the system was scaled.
double solve_ud(const Matrix<double>& a, const Array<int>& kpvt, RightSide side, Array<double>& z) {
    double scale = 1.0;
    for (int k = a.size(); k >= 1; k -= block_order(kpvt, k)) {
        const int order = block_order(kpvt, k);
        const int above = k - order;
        std::swap(z[above + 1], z[std::abs(kpvt[k])]);
        for (int j = k; j > above; --j) {
            if (side == RightSide::growing) {
                if (z[j] != 0.0) scale = transfer_sign(scale, z[j]);
                z[j] += scale;
            }
            add_scaled_vector(z[j], a[j].slice(1, above), z.slice(1, above));
        }
        divide_by_block(a, k, order, z, scale);
    }
    return scale;
}

void solve_u_transposed(const Matrix<double>& a, const Array<int>& kpvt, Array<double>& z) {
    for (int k = 1; k <= a.size(); k += block_order(kpvt, k)) {
        for (int j = k; j < k + block_order(kpvt, k); ++j) {
            z[j] += dot_product(a[j].slice(1, k - 1), z.slice(1, k - 1));
        }
        std::swap(z[k], z[std::abs(kpvt[k])]);
    }
}

// ---- Determinant and inverse ----

void count_factor(SymmetricSummary& summary, double factor) {
    Inertia& inertia = summary.inertia;
    ++(factor > 0.0 ? inertia.positive : factor < 0.0 ? inertia.negative : inertia.zero);
    multiply_determinant(summary.det, factor);
}

// With the leading m x m part already inverted, completes the first m rows of column j of the
// inverse and their share in its diagonal element.
void extend_inverse(Matrix<double>& a, int m, int j) {
    const Array<double> multipliers = a[j];
    for (int i = 1; i <= m; ++i) {
        a[j][i] = dot_product(a[i].slice(1, i), multipliers.slice(1, i));
        add_scaled_vector(multipliers[i], a[i].slice(1, i - 1), a[j].slice(1, i - 1));
    }
    a[j][j] += dot_product(multipliers.slice(1, m), a[j].slice(1, m));
}

// The block of order 2 at k and k+1.
void invert_double(Matrix<double>& a, int k) {
    const auto [upper, off] = solve_block(a, k + 1, 1.0, 0.0);
    const double lower = solve_block(a, k + 1, 0.0, 1.0).second;
    a[k][k] = upper;
    a[k + 1][k + 1] = lower;
    extend_inverse(a, k - 1, k + 1);
    a[k + 1][k] = off + dot_product(a[k].slice(1, k - 1), a[k + 1].slice(1, k - 1));
}

void invert_factors(Matrix<double>& a, const Array<int>& kpvt) {
    for (int k = 1; k <= a.size(); k += block_order(kpvt, k)) {
        const int exchanged = std::abs(kpvt[k]);
        if (block_order(kpvt, k) == 1) {
            a[k][k] = 1.0 / a[k][k];
        } else {
            invert_double(a, k);
            std::swap(a[k + 1][exchanged], a[k + 1][k]);
        }
        extend_inverse(a, k - 1, k);
        interchange(a, exchanged, k);
    }
}

}  // namespace

Array<int> symmetric_factor(Matrix<double>& a) {
    Array<int> kpvt = ivector(1, a.size());
    for (int k = a.size(); k >= 1; k -= block_order(kpvt, k)) {
        const auto [order, exchanged] = choose_pivot(a, k);
        interchange(a, exchanged, k + 1 - order);
        if (order == 1) {
            eliminate_single(a, k);
            kpvt[k] = exchanged;
        } else {
            std::swap(a[k][k - 1], a[k][exchanged]);
            eliminate_double(a, k);
            kpvt[k] = kpvt[k - 1] = -exchanged;
        }
    }
    return kpvt;
}

// Two steps of inverse iteration: how much they stretch a vector estimates the norm of the inverse.
SymmetricCondition symmetric_factor_condition(Matrix<double>& a) {
    const double norm = one_norm(a);
    SymmetricCondition result{symmetric_factor(a), 0.0, dvector(1, a.size())};
    Array<double>& z = result.z;
    solve_ud(a, result.kpvt, RightSide::growing, z);
    normalise(z);
    solve_u_transposed(a, result.kpvt, z);
    normalise(z);

    double shrinkage = solve_ud(a, result.kpvt, RightSide::given, z);
    shrinkage *= normalise(z);
    solve_u_transposed(a, result.kpvt, z);
    shrinkage *= normalise(z);
    result.rcond = norm == 0.0 ? 0.0 : shrinkage / norm;
    return result;
}

SymmetricSummary symmetric_det_inertia_inverse(Matrix<double>& a, const Array<int>& kpvt,
                                               Inverse inverse) {
    SymmetricSummary summary;
    for (int k = 1; k <= a.size(); k += block_order(kpvt, k)) {
        if (block_order(kpvt, k) == 1) {
            count_factor(summary, a[k][k]);
        } else {
            // The block's determinant in two factors of opposite sign, neither of which overflows.
            const double off = std::abs(a[k + 1][k]);
            count_factor(summary, (a[k][k] / off) * a[k + 1][k + 1] - off);
            count_factor(summary, off);
        }
    }
    if (inverse == Inverse::compute) invert_factors(a, kpvt);
    return summary;
}

}  // namespace vintara
