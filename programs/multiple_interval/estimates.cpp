/*
 * Turns a model into numbers for individuals and for the trait. Breeding values and variance
 * components read the design and probabilities of the last fit, and so need a model with terms,
 * since fit_model leaves last_fit alone without them. Residuals instead list the genotypes afresh
 * and weigh them by their priors, so that an individual's own trait value does not enter its
 * prediction.
 */
#include "multiple_interval/estimates.h"

#include "numeric/kernels.h"

namespace vintara {
namespace {

// By row: effect times coefficient, about its posterior mean.
std::vector<double> centred_contributions(const std::vector<Coefficient>& column, double effect,
                                          const MimWork& work) {
    std::vector<double> x(column.begin(), column.end());
    // An individual's posteriors sum to 1, so dividing by the sample size gives a mean. With a
    // mean coefficient of 0.25 and an effect of 2, a coefficient of 0.5 contributes 0.5.
    const double mean_coefficient = dot_product(x, work.last_fit->posteriors) / sample_count(work);
    for (double& value : x) value = (value - mean_coefficient) * effect;
    return x;
}

// Row by row.
std::vector<double> products(std::vector<double> a, const std::vector<double>& b) {
    for (std::size_t r = 0; r < a.size(); ++r) a[r] *= b[r];
    return a;
}

std::vector<double> predicted_values(const MimModel& model, MimWork& work) {
    // A model without terms may also lack QTL, and list_model_genotypes needs one.
    if (model.terms.empty()) return std::vector(work.sample.size(), work.trait.mean);
    MultilocusGenotypes rows;
    list_model_genotypes(model, work, rows);
    Design design;
    set_design_coefficients(model, work.coding, rows, design);
    std::vector<double> values(rows.priors.size());
    add_genotypic_values(model, design, values);
    return expected_values(rows, rows.priors, values);
}

}  // namespace

BreedingValues compute_breeding_values(const MimModel& model, const MimWork& work) {
    const Fit& fit = *work.last_fit;
    std::vector<double> values(fit.posteriors.size());
    add_genotypic_values(model, fit.design, values);
    for (double& value : values) value += fit.mean;
    return {expected_values(fit.rows, fit.posteriors, values),
            expected_values(fit.rows, fit.rows.priors, values)};
}

VarianceComponents variance_components(const MimModel& model, const MimWork& work) {
    const Fit& fit = *work.last_fit;
    const int k = static_cast<int>(model.terms.size());
    Array<std::vector<double>> contributions;
    for (int u = 0; u < k; ++u) {
        contributions.push_back(centred_contributions(fit.design[u], model.terms[u].effect, work));
    }
    VarianceComponents components{work.trait.variance, 0.0, alloc_double_matrix(1, k, 1, k)};
    for (int a = 1; a <= k; ++a) {
        const std::vector<double> weighted = products(fit.posteriors, contributions[a]);
        // Each pair is computed once and mirrored, so an off-diagonal counts twice in the sum:
        // variances 4 and 1 with covariance 0.5 give 6.
        for (int c = a; c <= k; ++c) {
            const double covariance = dot_product(weighted, contributions[c]) / sample_count(work);
            components.covariances[a][c] = components.covariances[c][a] = covariance;
            components.genetic += c == a ? covariance : 2.0 * covariance;
        }
    }
    return components;
}

void replace_traits_by_residuals(const MimModel& model, MimWork& work, Individuals& individuals) {
    const std::vector<double> predicted = predicted_values(model, work);
    std::size_t j = 0;
    for (Individual& individual : individuals) {
        double& value = individual.traits[work.params.whichtrait];
        if (!has_value(value)) continue;
        // The predictions follow the sample, which omits individuals without a value, so j
        // advances only for those that have one.
        value -= predicted[j++];
        if (has_value(value)) continue;
        refuse(work.params.ifile, "a residual of trait %d is %g, which a data set takes as missing",
               work.params.whichtrait, value);
    }
}

}  // namespace vintara
