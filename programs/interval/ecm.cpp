#include "interval/ecm.h"

#include <algorithm>
#include <cmath>

#include "genotype/ecm_rules.h"
#include "numeric/statistics.h"
#include "numeric/vectors.h"

namespace vintara {
namespace {

// A residual sum of squares below this share of the total is rounding: the model fits exactly.
constexpr double exact_fit = 1e-12;

// The iteration works on z, the trait less the fitted cofactor part. It is held as
// adjusted_y + shift, so that without cofactors a pass changes one number and no vector.
struct Estimates {
    Effects effects;
    ClassMeans means;
    double shift = 0.0;
    double z_squares = 0.0;
    double variance = 0.0;
    double loglik = 0.0;
    bool has_failed = false;
};

bool has_three_classes(const RegressionWork& work) {
    return work.cross == CrossCode::selfed;
}

ClassSums class_sums(const RegressionWork& work, const Array<double>& posterior, double shift) {
    const double S = sum_vector(posterior);
    return {S, dot_product(work.adjusted_y, posterior) + shift * S};
}

// Regresses y - m on the design, m being each individual's expected class mean. That makes z the
// null residuals plus the projection of m, and the orthonormal columns give the sum of its squares.
void maximise_cofactors(RegressionWork& work, ClassSums first, ClassSums second, Estimates& e) {
    const double n = work.y.size();
    e.shift = (e.means.first * first.S + e.means.second * second.S) / n;
    e.z_squares = n * (work.null.variance + e.shift * e.shift);

    const Matrix<double>& columns = work.design.columns;
    if (columns.size() == 1) return;
    Array<double>& m = work.em_residuals;
    std::ranges::fill(m, 0.0);
    if (e.means.first != 0.0) add_scaled_vector(e.means.first, work.posterior_1, m);
    if (e.means.second != 0.0) add_scaled_vector(e.means.second, work.posterior_2, m);
    work.adjusted_y = work.residuals;
    for (int j = 2; j <= columns.last(); ++j) {
        const double coefficient = dot_product(columns[j], m);
        add_scaled_vector(coefficient, columns[j], work.adjusted_y);
        e.z_squares += coefficient * coefficient;
    }
}

void maximise_variance(const RegressionWork& work, ClassSums first, ClassSums second,
                       Estimates& e) {
    const double squares = e.z_squares - first.S * e.means.first * e.means.first -
                           second.S * e.means.second * e.means.second;
    e.variance = squares / work.y.size();
    if (!std::isnormal(e.variance) || std::abs(squares) < exact_fit * e.z_squares) {
        e.has_failed = true;
    }
}

void m_step(RegressionWork& work, Hypothesis hypothesis, Estimates& e) {
    const ClassSums first = class_sums(work, work.posterior_1, e.shift);
    const ClassSums second =
        has_three_classes(work) ? class_sums(work, work.posterior_2, e.shift) : ClassSums{};
    if (!maximise_effects(work.cross, hypothesis, first, second, e.effects)) e.has_failed = true;
    e.means = class_means(work.cross, e.effects);
    maximise_cofactors(work, first, second, e);
    maximise_variance(work, first, second, e);
}

// The new posteriors and the log-likelihood. False for an individual that no class can hold.
bool e_step(RegressionWork& work, Estimates& e) {
    // The density of a class of that mean, over the base class's, is exp(mean (z - mean/2) / var).
    const auto mixture_class = [&](const Array<double>& prior, double mean, Array<double>& out) {
        const double slope = mean / e.variance;
        return MixtureClass{prior, work.adjusted_y, slope, slope * (e.shift - 0.5 * mean), out};
    };
    const MixtureClass first = mixture_class(work.priors.first, e.means.first, work.posterior_1);
    const MixtureClass second = mixture_class(work.priors.second, e.means.second, work.posterior_2);
    const MixtureLikelihood mixture = has_three_classes(work)
                                          ? mixture_posteriors(work.priors.base, first, second)
                                          : mixture_posteriors(work.priors.base, first);
    const double n = work.y.size();
    e.loglik =
        mixture.log_ratio - 0.5 * (n * std::log(std::abs(e.variance)) + e.z_squares / e.variance);
    return mixture.is_possible && std::isfinite(e.loglik);
}

// Of z - m, with the posteriors that the last M-step saw. The statistic does not depend on the
// trait's unit; standardised, the fourth powers cannot overflow.
double residual_normality(RegressionWork& work, const Estimates& e) {
    Array<double>& residuals = work.em_residuals;
    residuals = work.adjusted_y;
    add_scaled_vector(-e.means.first, work.previous_1, residuals);
    add_scaled_vector(-e.means.second, work.previous_2, residuals);
    scale_vector(1.0 / std::sqrt(work.null.variance), residuals);
    const double normality = moment_statistics(residuals).normality;
    return std::isfinite(normality) ? normality : 0.0;
}

}  // namespace

RegressionWork create_regression_work(const CrossType& cross, const Array<double>& y) {
    const int n = y.size();
    RegressionWork work{effective_cross(cross), y};
    // Taken from one of its values, a constant trait is exactly 0 and a large mean costs no digits.
    for (double& value : work.y) value -= y[1];
    if (n > 1) {
        const double sum = sum_vector(work.y);
        work.trait_variance = (dot_product(work.y, work.y) - sum * (sum / n)) / (n - 1);
    }
    work.posterior_1 = work.posterior_2 = work.previous_1 = work.previous_2 = work.em_residuals =
        dvector(1, n);
    return work;
}

void fit_null_model(RegressionWork& work, const Matrix<double>& design) {
    const int n = work.y.size();
    work.null = {};
    work.design = column_basis(design);
    if (work.design.columns.size() >= n) return;
    work.residuals = residuals_on(work.design, work.y);
    const double variance = dot_product(work.residuals, work.residuals) / n;
    if (std::isnormal(variance) && variance > exact_fit * work.trait_variance) {
        work.null = {true, variance, -0.5 * n * (1.0 + std::log(variance))};
    }
}

MixtureFit ecm_fit(RegressionWork& work, Hypothesis hypothesis, Detail detail) {
    if (!work.null.is_usable) return {};
    work.posterior_1 = work.priors.first;
    work.posterior_2 = work.priors.second;
    work.adjusted_y = work.residuals;
    Estimates e;
    for (int e_steps = 0;; ++e_steps) {
        m_step(work, hypothesis, e);
        std::swap(work.posterior_1, work.previous_1);
        std::swap(work.posterior_2, work.previous_2);
        if (e.has_failed) break;
        const double old_loglik = e.loglik;
        if (!e_step(work, e)) {
            e.has_failed = true;
        } else if (ecm_has_ended(e_steps, old_loglik, e.loglik)) {
            break;
        }
    }

    MixtureFit fit;
    if (!(e.variance > 0.0 && std::isfinite(e.variance))) return fit;
    if (!e.has_failed) fit = {false, e.loglik, e.effects.additive, e.effects.dominance};
    fit.variance = e.variance;
    if (detail == Detail::all_statistics) fit.normality = residual_normality(work, e);
    return fit;
}

}  // namespace vintara
