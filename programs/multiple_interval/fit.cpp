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

// The posterior expectations of the residual and of its square, from the genotypic values.
void update_mean_variance(const MimWork& work, Fit& fit) {
    const int n = sample_count(work);
    const double variance = centre_and_weigh_squares(fit.mean, fit.posteriors, fit.residuals) / n;
    fit.variance = std::max(variance, least_variance(work));
}

// The same, given the model's effects.
void update_mean_variance(const MimModel& model, const MimWork& work, Fit& fit) {
    fit.residuals.assign(fit.posteriors.size(), 0.0);
    add_genotypic_values(model, fit.design, fit.residuals);
    fit.mean = subtract_from(fit.trait_by_row, fit.posteriors, fit.residuals) / sample_count(work);
    update_mean_variance(work, fit);
}

// The posterior of a row is proportional to prior * exp(-residual^2 / 2 variance). Each exponent
// is taken relative to the largest of its individual, so that an outlier cannot underflow in all
// of its rows.
void em_e_step(const MimWork& work, Fit& fit) {
    const int n = sample_count(work);
    const std::span<double> w = fit.posteriors;
    const double scale = -0.5 / fit.variance;
    const double taken_out = exponents_below_largest(fit.rows.first_row, scale, fit.residuals, w);
    weigh_by_exponentials(fit.rows.priors, w);

    fit.totals.resize(n);
    normalise_groups(fit.rows.first_row, w, fit.totals);
    fit.log_likelihood = log_normal_constant(n, fit.variance) + taken_out + sum_of_logs(fit.totals);
}

// Each effect in turn by weighted least squares, over every row of every individual, on what the
// mean and the other terms leave of the trait:
//     effect_u := sum w x_u (y - mean - sum over v != u of effect_v x_v) / sum w x_u^2,
// with the effects before u already updated; an effect whose denominator is 0 stays. Then the mean,
// the sum of w (y - sum over v of effect_v x_v) over n, and the variance about it.
void em_m_step(MimModel& model, MimWork& work, Fit& fit) {
    fit.room.resize(fit.residuals.size());
    fit.effects.clear();
    for (const ModelTerm& term : model.terms) fit.effects.push_back(term.effect);
    const EffectSweep sweep = sweep_effects(fit.design, fit.posteriors, fit.trait_by_row,
                                            fit.effects, fit.residuals, fit.room);
    for (std::size_t u = 0; u < fit.effects.size(); ++u) model.terms[u].effect = fit.effects[u];
    for (int k = 0; k < sweep.unchanged; ++k) warn_of_zero_denominator(work.params, work.log);

    fit.mean = sweep.weighted_residual_sum / sample_count(work);
    update_mean_variance(work, fit);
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
    int spinner = turn_spinner(work.params, 0);
    for (int iteration = 1;; ++iteration) {
        spinner = turn_spinner(work.params, spinner);
        const double previous = fit.log_likelihood;
        em_e_step(work, fit);
        em_m_step(model, work, fit);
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
    compute_genotype_priors(work.coding, work.loci, rows);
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
    fit.trait_by_row.clear();
    for (int j = 0; j < n; ++j) fit.trait_by_row.resize(fit.rows.first_row[j + 1], work.trait.y[j]);
    update_mean_variance(model, work, fit);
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
