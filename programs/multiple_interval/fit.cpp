#include "multiple_interval/fit.h"

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <numeric>

#include "multiple_interval/messages.h"
#include "numeric/kernels.h"

namespace vintara {
namespace {

constexpr double two_pi = 6.283185308;

// A residual variance below this is lost in rounding. Holding it here keeps an exact fit finite.
double least_variance(const MimWork& work) {
    return DBL_EPSILON * work.trait.variance;
}

// The logarithm of the constant factor of n normal densities.
double log_normal_constant(int n, double variance) {
    return -0.5 * n * std::log(two_pi * variance);
}

// The posterior expectations of the residual and of its square.
void update_mean_variance(const MimWork& work, Fit& fit) {
    const int n = sample_count(work);
    const double change = dot_product(fit.posteriors, fit.residuals) / n;
    for (double& residual : fit.residuals) residual -= change;
    fit.mean += change;
    fit.variance =
        std::max(weighted_squares(fit.posteriors, fit.residuals) / n, least_variance(work));
}

// The residuals, and with them the mean and the variance, from the trait and the model's effects.
void compute_residuals(const MimModel& model, const MimWork& work, Fit& fit) {
    fit.residuals.clear();
    for (int j = 0; j < sample_count(work); ++j) {
        fit.residuals.resize(fit.rows.first_row[j + 1], work.trait.y[j]);
    }
    add_genotypic_values(-1.0, model, fit.design, fit.residuals);
    fit.mean = 0.0;
    update_mean_variance(work, fit);
}

// For an individual so far out that all its densities underflow: they are taken relative to the
// largest. Sets its posteriors, and returns the logarithm of their sum before it was made 1.
double weigh_outlier(Fit& fit, int j, double scale) {
    const std::size_t from = fit.rows.first_row[j];
    const std::size_t to = fit.rows.first_row[j + 1];
    const auto exponent = [&](std::size_t r) {
        return scale * fit.residuals[r] * fit.residuals[r];
    };
    double largest = exponent(from);
    for (std::size_t r = from; r < to; ++r) largest = std::max(largest, exponent(r));
    double total = 0.0;
    for (std::size_t r = from; r < to; ++r) {
        total += fit.posteriors[r] = fit.rows.priors[r] * std::exp(exponent(r) - largest);
    }
    for (std::size_t r = from; r < to; ++r) fit.posteriors[r] /= total;
    return largest + std::log(total);
}

// The posterior of a row is proportional to prior * exp(-residual^2 / 2 variance).
void em_e_step(const MimWork& work, Fit& fit) {
    constexpr double least_total = 1e-250;
    const int n = sample_count(work);
    const double scale = -0.5 / fit.variance;
    normal_weights(fit.rows.priors, fit.residuals, scale, fit.posteriors);
    std::vector<double> totals(n);
    normalise_groups(fit.rows.first_row, fit.posteriors, totals);

    fit.log_likelihood = log_normal_constant(n, fit.variance);
    for (int j = 0; j < n; ++j) {
        if (totals[j] >= least_total) continue;
        fit.log_likelihood += weigh_outlier(fit, j, scale);
        totals[j] = 1.0;
    }
    fit.log_likelihood += sum_of_logs(totals);
}

// One effect at a time, each by weighted least squares on what the others leave. The residuals
// follow each change in the pass that makes the sums of the next effect.
void em_m_step(MimModel& model, MimWork& work, Fit& fit) {
    std::span<const float> last_x = fit.design.front();
    double change = 0.0;
    for (std::size_t u = 0; u < model.terms.size(); ++u) {
        const auto [denominator, numerator] =
            next_weighted_sums(-change, last_x, fit.posteriors, fit.design[u], fit.residuals);
        if (denominator == 0.0) warn_of_zero_denominator(work.params, work.log);
        change = denominator == 0.0 ? 0.0 : numerator / denominator;
        model.terms[u].effect += change;
        last_x = fit.design[u];
    }
    add_scaled_column(-change, last_x, fit.residuals);
}

bool em_converged(int iteration, double previous, double current) {
    constexpr int fewest_iterations = 3;
    constexpr int most_iterations = 10001;
    constexpr double tolerance = 1e-8;
    if (iteration < fewest_iterations) return false;
    if (iteration >= most_iterations || !std::isfinite(current)) return true;
    const double change = std::abs(current - previous);
    return change < tolerance * std::abs(previous) || change < tolerance;
}

void run_em(MimModel& model, MimWork& work, Fit& fit) {
    // Residuals that have shrunk so much would still carry the rounding errors of their old size.
    constexpr double shrunken = 0.01;
    double computed_variance = fit.variance;
    int spinner = turn_spinner(work.params, 0);
    for (int iteration = 1;; ++iteration) {
        spinner = turn_spinner(work.params, spinner);
        const double previous = fit.log_likelihood;
        em_e_step(work, fit);
        em_m_step(model, work, fit);
        update_mean_variance(work, fit);
        if (fit.variance < shrunken * computed_variance) {
            compute_residuals(model, work, fit);
            computed_variance = fit.variance;
        }
        if (em_converged(iteration, previous, fit.log_likelihood)) break;
    }
    turn_spinner(work.params, 1);
}

}  // namespace

double information_criterion(double log_likelihood, int k, int n, int code) {
    const double deviance = -2.0 * log_likelihood;
    switch (code) {
        case criterion::bayesian: return deviance + k * std::log(n);
        case criterion::akaike: return deviance + 2.0 * k;
        case criterion::hannan_quinn: return deviance + 2.0 * k * std::log(std::log(n));
        case criterion::double_bayesian: return deviance + 2.0 * k * std::log(n);
        case criterion::triple_bayesian: return deviance + 3.0 * k * std::log(n);
        default: return deviance;
    }
}

TraitValues trait_values(const Sample& sample, int trait) {
    const Array<double> y = values_of_trait(sample, trait);
    TraitValues values{{y.begin(), y.end()}};
    if (y.empty()) return values;
    const auto [lowest, highest] = std::ranges::minmax(y);
    values.mean = lowest == highest ? lowest : std::accumulate(y.begin(), y.end(), 0.0) / y.size();
    for (const double value : y) values.variance += (value - values.mean) * (value - values.mean);
    values.variance /= y.size();
    return values;
}

MimWork create_mim_work(const ParamRecord& params, const Study& study, OutputFile& log) {
    const Sample sample = individuals_with_value(study.individuals, params.whichtrait);
    return {
        params, study, log, sample, trait_values(sample, params.whichtrait), qtl_coding(params)};
}

void list_model_genotypes(const MimModel& model, MimWork& work, MultilocusGenotypes& rows) {
    const Study& study = work.study;
    qtl_genotype_probs(study.genotypes, study.list, work.sample, model, work.loci);
    compute_genotype_priors(study.genotypes, work.coding, work.loci, rows);
    warn_of_lost_priors(rows, work.log);
}

double fit_model(MimModel& model, MimWork& work) {
    const int n = sample_count(work);
    const int k = static_cast<int>(model.terms.size());
    if (k == 0) {
        const double log_likelihood = log_normal_constant(n, work.trait.variance) - 0.5 * n;
        return information_criterion(log_likelihood, k, n, work.params.ic);
    }
    Fit& fit = work.last_fit ? *work.last_fit : work.last_fit.emplace();
    list_model_genotypes(model, work, fit.rows);
    set_design_coefficients(model, work.coding, fit.rows, fit.design);
    fit.posteriors = fit.rows.priors;
    compute_residuals(model, work, fit);
    run_em(model, work, fit);
    return information_criterion(fit.log_likelihood, k, n, work.params.ic);
}

double fit_candidate(MimModel& model, MimWork& work) {
    if (work.trait.variance == 0.0) return failed_criterion;
    const std::vector<ModelTerm> before = model.terms;
    const double ic = fit_model(model, work);
    if (std::isfinite(ic) && work.last_fit->variance > least_variance(work)) return ic;
    model.terms = before;
    return failed_criterion;
}

double fit_without(MimModel& model, const ModelTerm& term, MimWork& work) {
    MimModel reduced = without_term(model, term);
    const double ic = fit_model(reduced, work);
    take_effects(model, reduced);
    return ic;
}

}  // namespace vintara
