#include "multitrait/ecm.h"

#include <algorithm>
#include <cmath>

#include "genotype/ecm_rules.h"
#include "genotype/effects.h"
#include "numeric/vectors.h"

namespace vintara {
namespace {

// A genotype class other than the base class, whose mean is 0.
struct QtlClass {
    std::span<const double> prior;
    Array<double> posterior;  // [1..n]
    Array<double> means;      // [1..p]
    Array<double> score;      // [1..n], of the E-step
    double count = 0.0;       // the sum of the posteriors
};

// A fit in progress.
struct Ecm {
    const NullModel& null;
    std::span<const double> base_prior;
    CrossCode cross;  // the effective one
    FitKind kind;
    int n = 0;
    int p = 0;
    Array<QtlClass> classes;   // QQ and Qq in a cross with dominance, else the first class alone
    Matrix<double> residuals;  // R, [1..p][1..n]: the traits less their fitted background
    Matrix<double> products;   // R_i . R_j
    MultitraitFit fit;
};

Ecm start_ecm(const NullModel& null, const ClassPriors& priors, const CrossType& cross,
              FitKind kind) {
    const int n = priors.base.size();
    const int p = null.null_residuals.size();
    Ecm ecm{null, priors.base, effective_cross(cross), kind, n, p, {}, null.null_residuals};
    const auto add_class = [&](const Array<double>& prior) {
        ecm.classes.push_back({prior, prior, dvector(1, p), dvector(1, n)});
    };
    add_class(priors.first);
    if (has_dominance(cross)) add_class(priors.second);
    ecm.fit.loglik = dvector(joint, p);
    ecm.fit.effects = Array<Effects>(joint, p);
    return ecm;
}

// ---- The conditional maximisations ----

// Zeros for a class that the cross lacks.
ClassSums class_sums(const Ecm& ecm, int which, int j) {
    if (!ecm.classes.has_index(which)) return {};
    const QtlClass& c = ecm.classes[which];
    return {c.count, dot_product(ecm.residuals[j], c.posterior)};
}

// Each trait's own effects; false when they rest on an empty class.
bool update_effects(Ecm& ecm) {
    for (QtlClass& c : ecm.classes) c.count = sum_vector(c.posterior);
    for (int j = 1; j <= ecm.p; ++j) {
        if (!maximise_effects(ecm.cross, ecm.kind.hypothesis, class_sums(ecm, 1, j),
                              class_sums(ecm, 2, j), ecm.fit.effects[j])) {
            return false;
        }
    }
    return true;
}

// The mean of the traits' own effects, weighted by the row sums of the inverse covariance.
void update_common_effect(MultitraitFit& fit) {
    Effects sum;
    double total_weight = 0.0;
    for (int j = 1; j <= fit.effects.last(); ++j) {
        const double weight = sum_vector(fit.covariance.inverse[j]);
        sum.additive += weight * fit.effects[j].additive;
        sum.dominance += weight * fit.effects[j].dominance;
        total_weight += weight;
    }
    fit.effects[joint] = {sum.additive / total_weight, sum.dominance / total_weight};
}

void update_class_means(Ecm& ecm) {
    for (int j = 1; j <= ecm.p; ++j) {
        const Effects effects = ecm.fit.effects[ecm.kind.is_common ? joint : j];
        const ClassMeans means = class_means(ecm.cross, effects);
        ecm.classes[1].means[j] = means.first;
        if (ecm.classes.has_index(2)) ecm.classes[2].means[j] = means.second;
    }
}

// The background is fitted to each trait less its expected QTL effect, the sum over the classes of
// mean * posterior. That leaves the null residuals plus the part of this effect which the design
// explains, so one projection of each class serves all traits.
void update_residuals(Ecm& ecm) {
    ecm.residuals = ecm.null.null_residuals;
    for (const QtlClass& c : ecm.classes) {
        const Array<double> explained = projection(ecm.null.design, c.posterior);
        for (int j = 1; j <= ecm.p; ++j) add_scaled_vector(c.means[j], explained, ecm.residuals[j]);
    }
    ecm.products = cross_products(ecm.residuals);
}

// What a class takes from the cross-product of the residuals of traits i and j about its means.
double explained_product(const QtlClass& c, const Array<double>& sums, int i, int j) {
    return c.means[i] * sums[j] + c.means[j] * sums[i] - c.count * c.means[i] * c.means[j];
}

// R . posterior for each trait. Effects fitted to each trait on its own give the same S with
// count * mean in its place, once they have converged; common effects do not.
Array<double> residual_sums(const Ecm& ecm, const QtlClass& c) {
    Array<double> sums = dvector(1, ecm.p);
    for (int j = 1; j <= ecm.p; ++j) {
        sums[j] =
            ecm.kind.is_common ? dot_product(ecm.residuals[j], c.posterior) : c.count * c.means[j];
    }
    return sums;
}

// S is the posterior expectation of the residuals' cross-products about the class means, over n.
Trouble update_covariance(Ecm& ecm) {
    Matrix<double>& s = ecm.fit.covariance.s;
    s = ecm.products;
    for (const QtlClass& c : ecm.classes) {
        const Array<double> sums = residual_sums(ecm, c);
        for (int j = 1; j <= ecm.p; ++j) {
            for (int i = 1; i <= j; ++i) s[i][j] = s[j][i] -= explained_product(c, sums, i, j);
        }
    }
    for (int j = 1; j <= ecm.p; ++j) {
        scale_vector(1.0 / ecm.n, s[j]);
        const double null_variance = ecm.null.covariance.s[j][j];
        if (std::abs(s[j][j]) <= negligible_share * null_variance) return Trouble::zero_variance;
    }
    return covariance_det_inverse(ecm.fit.covariance);
}

// ---- The E-step and the likelihoods ----

// `describe` gives the MixtureClass of a QtlClass.
template <typename Describe>
MixtureLikelihood mix_classes(Ecm& ecm, Describe describe) {
    const MixtureClass first = describe(ecm.classes[1]);
    if (ecm.classes.size() == 1) return mixture_posteriors(ecm.base_prior, first);
    return mixture_posteriors(ecm.base_prior, first, describe(ecm.classes[2]));
}

// With w = S^-1 m for the class means m, the density of an individual's residuals r is that of the
// base class times exp(w . r - w . m / 2).
MixtureLikelihood update_posteriors(Ecm& ecm) {
    return mix_classes(ecm, [&ecm](QtlClass& c) {
        std::ranges::fill(c.score, 0.0);
        double offset = 0.0;
        for (int j = 1; j <= ecm.p; ++j) {
            const double w = dot_product(ecm.fit.covariance.inverse[j], c.means);
            add_scaled_vector(w, ecm.residuals[j], c.score);
            offset -= 0.5 * w * c.means[j];
        }
        return MixtureClass{c.prior, c.score, 1.0, offset, c.posterior};
    });
}

// The log-likelihood with every individual in the base class, corrected by the mixture.
double joint_loglik(const Ecm& ecm, const MixtureLikelihood& mixture) {
    const Covariance& covariance = ecm.fit.covariance;
    double squares = 0.0;  // the sum over the individuals of r' S^-1 r
    for (int j = 1; j <= ecm.p; ++j) squares += dot_product(covariance.inverse[j], ecm.products[j]);
    return -0.5 * (ecm.n * covariance.log_det + squares) + mixture.log_ratio;
}

// Overwrites the posteriors, so it is for a fit that has ended.
double single_trait_loglik(Ecm& ecm, int j) {
    const double v = ecm.fit.covariance.s[j][j];
    const MixtureLikelihood mixture = mix_classes(ecm, [&](QtlClass& c) {
        const double slope = c.means[j] / v;
        const double offset = -0.5 * slope * c.means[j];
        return MixtureClass{c.prior, ecm.residuals[j], slope, offset, c.posterior};
    });
    return -0.5 * (ecm.n * std::log(std::abs(v)) + ecm.products[j][j] / v) + mixture.log_ratio;
}

// ---- The iteration ----

Trouble run_pass(Ecm& ecm) {
    if (!update_effects(ecm)) return Trouble::no_estimate;
    if (ecm.kind.is_common) update_common_effect(ecm.fit);
    update_class_means(ecm);
    update_residuals(ecm);
    if (const Trouble trouble = update_covariance(ecm); trouble != Trouble::none) return trouble;

    const MixtureLikelihood mixture = update_posteriors(ecm);
    ecm.fit.loglik[joint] = joint_loglik(ecm, mixture);
    const bool is_sound = mixture.is_possible && std::isfinite(ecm.fit.loglik[joint]);
    return is_sound ? Trouble::none : Trouble::no_estimate;
}

Trouble iterate(Ecm& ecm) {
    for (int e_steps = 0;; ++e_steps) {
        const double old_loglik = ecm.fit.loglik[joint];
        if (const Trouble trouble = run_pass(ecm); trouble != Trouble::none) return trouble;
        if (ecm_has_ended(e_steps, old_loglik, ecm.fit.loglik[joint])) return Trouble::none;
    }
}

}  // namespace

MultitraitFit multitrait_ecm(const NullModel& null, const ClassPriors& priors,
                             const CrossType& cross, FitKind kind, const Covariance& start) {
    Ecm ecm = start_ecm(null, priors, cross, kind);
    ecm.fit.covariance = start;
    if (const Trouble trouble = iterate(ecm); trouble != Trouble::none) return {trouble};

    for (int j = 1; j <= ecm.p; ++j) {
        ecm.fit.loglik[j] = single_trait_loglik(ecm, j);
        if (!std::isfinite(ecm.fit.loglik[j])) return {Trouble::no_estimate};
    }
    for (Effects& effects : ecm.fit.effects) {
        effects.additive = reported_additive_effect(ecm.cross, effects.additive);
    }
    return std::move(ecm.fit);
}

}  // namespace vintara
