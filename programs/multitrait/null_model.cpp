#include "multitrait/null_model.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <vector>

#include "numeric/vectors.h"

namespace vintara {
namespace {

bool is_among(const std::vector<const Array<double>*>& taken, const Array<double>& scores) {
    return std::ranges::any_of(taken,
                               [&](const Array<double>* earlier) { return *earlier == scores; });
}

// Each score of the locus times each base column, so that its effects may differ between the
// levels of a covariate. QTL in one interval share the dominance scores of its left marker, and
// QTL at one place all their scores: `taken` holds the scores of QTL that the design has, so that
// it takes each once and no column of it depends on the others for that reason.
void fill_locus_columns(const BackgroundLocus& locus, const Matrix<double>& base,
                        std::vector<const Array<double>*>& taken, Matrix<double>& design) {
    for (const Array<double>& scores : locus.scores) {
        if (locus.qtl) {
            if (is_among(taken, scores)) continue;
            taken.push_back(&scores);
        }
        for (Array<double> column : base) {
            std::ranges::transform(column, scores, column.begin(), std::multiplies());
            design.push_back(std::move(column));
        }
    }
}

// Exactly 0 for a trait that the design explains in full, such as a constant one.
Array<double> unexplained_part(const Basis& design, const Array<double>& values) {
    Array<double> residuals = residuals_on(design, values);
    if (euclidean_norm(residuals) <= rank_tolerance * euclidean_norm(values)) {
        std::ranges::fill(residuals, 0.0);
    }
    return residuals;
}

Array<double> normal_logliks(const Covariance& covariance, int n) {
    const int p = covariance.s.size();
    Array<double> loglik = dvector(joint, p);
    loglik[joint] = -0.5 * n * (p + covariance.log_det);
    for (int j = 1; j <= p; ++j) loglik[j] = -0.5 * n * (1.0 + std::log(covariance.s[j][j]));
    return loglik;
}

}  // namespace

NullModel fit_null_model(const MultitraitWork& work, std::span<const BackgroundLocus* const> loci) {
    const int n = static_cast<int>(work.sample.size());
    Matrix<double> design = work.saved_design;
    std::vector<const Array<double>*> taken;  // the scores of QTL in the design
    for (const BackgroundLocus* locus : loci) {
        fill_locus_columns(*locus, work.saved_design, taken, design);
    }
    NullModel null{.design = column_basis(design)};
    if (null.design.columns.size() >= n) {
        null.trouble = Trouble::no_estimate;
        null.null_loglik = dvector(joint, work.traits.size());
        return null;
    }

    for (const Array<double>& values : work.trait_values) {
        null.null_residuals.push_back(unexplained_part(null.design, values));
    }
    null.covariance.s = cross_products(null.null_residuals);
    for (Array<double>& column : null.covariance.s) scale_vector(1.0 / n, column);
    null.trouble = covariance_det_inverse(null.covariance);
    null.null_loglik = normal_logliks(null.covariance, n);
    return null;
}

}  // namespace vintara
