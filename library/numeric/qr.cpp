#include "numeric/qr.h"

#include <algorithm>
#include <cmath>
#include <numeric>
#include <utility>

#include "numeric/vectors.h"

namespace vintara {
namespace {

// The columns first..last that pivoting may exchange. While a column waits its turn, qraux holds
// the norm of its rows still to be reduced.
struct FreeColumns {
    int first = 1;
    int last = 0;
    Array<double> computed_norms;  // each norm as it was when last computed from the rows
};

int row_count(const QrFactors& qr) {
    return qr.x.empty() ? 0 : qr.x[1].size();
}

void exchange_columns(QrFactors& qr, int j, int k) {
    std::swap(qr.x[j], qr.x[k]);
    std::swap(qr.jpvt[j], qr.jpvt[k]);
}

FreeColumns arrange_columns(QrFactors& qr, const Array<ColumnRole>& roles) {
    FreeColumns free{1, roles.size(), dvector(1, roles.size())};
    for (int j = 1; j <= roles.size(); ++j) {
        if (roles[j] == ColumnRole::initial) exchange_columns(qr, free.first++, j);
    }
    for (int j = roles.size(); j >= 1; --j) {
        if (roles[qr.jpvt[j]] == ColumnRole::final) exchange_columns(qr, free.last--, j);
    }
    for (int j = free.first; j <= free.last; ++j) {
        qr.qraux[j] = free.computed_norms[j] = euclidean_norm(qr.x[j]);
    }
    return free;
}

void bring_longest_column_to(QrFactors& qr, FreeColumns& free, int l) {
    const int longest = l - 1 + index_of_max_abs(qr.qraux.slice(l, free.last));
    exchange_columns(qr, l, longest);
    qr.qraux[longest] = qr.qraux[l];
    free.computed_norms[longest] = free.computed_norms[l];
}

// Takes row l out of the norm of column j, and recomputes it once cancellation has eaten its
// digits.
void downdate_norm(QrFactors& qr, FreeColumns& free, int l, int j) {
    const double removed = qr.x[j][l] / qr.qraux[j];
    const double remaining = std::max(0.0, 1.0 - removed * removed);
    const double shrinkage = qr.qraux[j] / free.computed_norms[j];
    if (1.0 + 0.05 * remaining * shrinkage * shrinkage != 1.0) {
        qr.qraux[j] *= std::sqrt(remaining);
    } else {
        qr.qraux[j] = free.computed_norms[j] = euclidean_norm(qr.x[j].slice(l + 1, row_count(qr)));
    }
}

// Applies Householder reflection l, which is its own inverse, to the n elements of y.
void reflect(const QrFactors& qr, int l, std::span<double> y) {
    const double head = qr.qraux[l];
    if (head == 0.0) return;
    const std::span<const double> tail = qr.x[l].slice(l + 1, row_count(qr));
    const double t = -(head * y[l - 1] + dot_product(tail, y.subspan(l))) / head;
    y[l - 1] += t * head;
    add_scaled_vector(t, tail, y.subspan(l));
}

void reduce_column(QrFactors& qr, FreeColumns& free, int l) {
    const std::span<double> column = qr.x[l].slice(l, row_count(qr));
    const double norm = transfer_sign(euclidean_norm(column), qr.x[l][l]);
    qr.qraux[l] = 0.0;
    if (l == row_count(qr) || norm == 0.0) return;

    scale_vector(1.0 / norm, column);
    qr.qraux[l] = 1.0 + qr.x[l][l];
    qr.x[l][l] = -norm;
    for (int j = l + 1; j <= qr.x.size(); ++j) {
        reflect(qr, l, qr.x[j]);
        if (j >= free.first && j <= free.last && qr.qraux[j] != 0.0) downdate_norm(qr, free, l, j);
    }
}

void multiply_by_q(const QrFactors& qr, int k, std::span<double> y) {
    for (int l = k; l >= 1; --l) reflect(qr, l, y);
}

// Q times the vector that holds qty[from..to] and zeros elsewhere.
void expand(const QrFactors& qr, int k, const Array<double>& qty, int from, int to,
            std::span<double> result) {
    std::ranges::fill(result, 0.0);
    copy_vector(qty.slice(from, to), result.subspan(from - 1, to - from + 1));
    multiply_by_q(qr, k, result);
}

int back_substitute(const QrFactors& qr, int k, std::span<double> b) {
    for (int j = k; j >= 1; --j) {
        if (qr.x[j][j] == 0.0) return j;
        b[j - 1] /= qr.x[j][j];
        add_scaled_vector(-b[j - 1], qr.x[j].slice(1, j - 1), b.first(j - 1));
    }
    return 0;
}

// Each column's length is in [1, 2) after scaling, and `lengths` holds it by input column.
int numerical_rank(const QrFactors& qr, double tolerance, const Array<double>& lengths) {
    const int most = std::min(row_count(qr), qr.x.size());
    for (int j = 1; j <= most; ++j) {
        if (!(std::abs(qr.x[j][j]) > tolerance * lengths[qr.jpvt[j]])) return j - 1;
    }
    return most;
}

// A power of two that brings the length into [1, 2); 1 for a column of zeros. It costs no digits.
double unit_scale(double length) {
    if (!(length > 0.0) || !std::isfinite(length)) return 1.0;
    int exponent = 0;
    std::frexp(length, &exponent);  // length = f 2^exponent with f in [0.5, 1)
    const double scale = std::ldexp(1.0, 1 - exponent);
    return std::isfinite(scale) ? scale : 1.0;
}

}  // namespace

QrFactors qr_decompose(Matrix<double> x, const Array<ColumnRole>& roles) {
    const int p = x.size();
    QrFactors qr{std::move(x), dvector(1, p), ivector(1, p)};
    std::iota(qr.jpvt.begin(), qr.jpvt.end(), 1);
    FreeColumns free = arrange_columns(qr, roles);
    for (int l = 1; l <= std::min(row_count(qr), p); ++l) {
        if (l >= free.first && l < free.last) bring_longest_column_to(qr, free, l);
        reduce_column(qr, free, l);
    }
    return qr;
}

int qr_apply(const QrFactors& qr, int k, std::span<const double> y, const QrRequest& request) {
    Array<double> qty(std::vector<double>(y.begin(), y.end()));
    if (!request.qy.empty()) expand(qr, k, qty, 1, qty.size(), request.qy);
    for (int l = 1; l <= k; ++l) reflect(qr, l, qty);
    if (!request.qty.empty()) copy_vector(qty, request.qty);
    if (!request.rsd.empty()) expand(qr, k, qty, k + 1, qty.size(), request.rsd);
    if (!request.xb.empty()) expand(qr, k, qty, 1, k, request.xb);
    if (request.b.empty()) return 0;
    copy_vector(qty.slice(1, k), request.b);
    return back_substitute(qr, k, request.b);
}

// The columns are first brought to lengths of about 1, so that pivoting takes them by the share of
// each that lies outside the others, and the rank is the same for any scale of a column.
LeastSquaresFit qr_least_squares(Matrix<double> x, std::span<const double> y, double tolerance) {
    const int p = x.size();
    Array<double> scales = dvector(1, p);
    Array<double> lengths = dvector(1, p);
    for (int j = 1; j <= p; ++j) {
        const double length = euclidean_norm(x[j]);
        scales[j] = unit_scale(length);
        lengths[j] = scales[j] * length;
        if (scales[j] != 1.0) scale_vector(scales[j], x[j]);
    }
    const QrFactors qr = qr_decompose(std::move(x), Array<ColumnRole>(1, p, ColumnRole::free));
    LeastSquaresFit fit{dvector(1, p), dvector(1, static_cast<int>(y.size())),
                        numerical_rank(qr, tolerance, lengths)};
    Array<double> pivoted = dvector(1, fit.rank);
    qr_apply(qr, fit.rank, y, {.b = pivoted, .rsd = fit.residuals});
    for (int j = 1; j <= fit.rank; ++j) {
        fit.coefficients[qr.jpvt[j]] = pivoted[j] * scales[qr.jpvt[j]];
    }
    return fit;
}

}  // namespace vintara
