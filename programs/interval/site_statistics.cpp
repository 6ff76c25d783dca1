/*
 * Turns the mixture fits at one test position into the row of statistics that the results file
 * shows. The null fit must already be in the work record, as the ratios and shares are measured
 * against it. The cross decides between one fit with an additive effect and up to three fits with
 * additive and dominance effects.
 */
#include "interval/site_statistics.h"

#include "frame/interval_files.h"
#include "genotype/ecm_rules.h"
#include "genotype/effects.h"

namespace vintara {
namespace {

double ratio_to_null(const RegressionWork& work, const MixtureFit& fit) {
    // Twice the gain in log likelihood: -100 against a null of -104.5 gives 9.
    return fit.has_failed ? failed_ratio : 2.0 * (fit.loglik - work.null.loglik);
}

double ratio_between(const MixtureFit& smaller, const MixtureFit& larger) {
    if (smaller.has_failed || larger.has_failed) return failed_ratio;
    return 2.0 * (larger.loglik - smaller.loglik);
}

// The shares of the trait's variance that the QTL explains, and that the whole fit does.
void set_shares(const RegressionWork& work, const MixtureFit& fit, double& r2, double& tr2) {
    // A failed fit leaves both shares as the caller set them up. Otherwise, with variances of 10
    // for the trait, 8 under the null and 6 for the fit, r2 is 0.2 and tr2 is 0.4.
    if (fit.has_failed) return;
    r2 = (work.null.variance - fit.variance) / work.trait_variance;
    tr2 = (work.trait_variance - fit.variance) / work.trait_variance;
}

SiteStatistics one_effect_statistics(RegressionWork& work, Detail detail) {
    using namespace one_effect;
    const MixtureFit fit = ecm_fit(work, Hypothesis::additive, detail);
    Array<double> s = dvector(1, statistics_per_site);
    s[h0_h1] = ratio_to_null(work, fit);
    s[h1_a] = reported_additive_effect(work.cross, fit.mu1);
    set_shares(work, fit, s[r2], s[tr2]);
    s[normality] = fit.has_failed ? 0.0 : fit.normality;
    s[variance] = s[variance_copy] = fit.variance;
    return {std::move(s), fit.has_failed};
}

SiteStatistics two_effect_statistics(RegressionWork& work, Detail detail) {
    using namespace two_effects;
    const MixtureFit h3 = ecm_fit(work, Hypothesis::both, detail);
    Array<double> s = dvector(1, statistics_per_site);
    s[h0_h3] = ratio_to_null(work, h3);
    s[h3_a] = h3.mu1;
    s[h3_d] = h3.mu2;
    // Permutations and resampling stop here after one fit instead of three. The two effects are
    // set before this point because the resampling sums read them along with the main ratio.
    if (detail == Detail::main_test_only) return {std::move(s), h3.has_failed};

    const MixtureFit h1 = ecm_fit(work, Hypothesis::additive, detail);
    const MixtureFit h2 = ecm_fit(work, Hypothesis::dominance, detail);
    s[h0_h1] = ratio_to_null(work, h1);
    s[h0_h2] = ratio_to_null(work, h2);
    s[h1_h3] = ratio_between(h1, h3);
    s[h2_h3] = ratio_between(h2, h3);
    s[h1_a] = h1.mu1;
    s[h2_d] = h2.mu2;
    // When the full model fails, the shares of the two smaller ones are left out as well, even if
    // those fits succeeded.
    if (!h3.has_failed) {
        set_shares(work, h1, s[h1_r2], s[h1_tr2]);
        set_shares(work, h2, s[h2_r2], s[h2_tr2]);
        set_shares(work, h3, s[h3_r2], s[h3_tr2]);
    }
    s[h1_normality] = h1.normality;
    s[h2_normality] = h2.normality;
    s[h3_normality] = h3.normality;
    // Adds up to the number of failed fits, 0 to 3, each of which the walk reports.
    return {std::move(s), h1.has_failed + h2.has_failed + h3.has_failed};
}

}  // namespace

SiteStatistics site_statistics(RegressionWork& work, Detail detail) {
    // The two layouts index the row differently, so this choice must agree with has_dominance, by
    // which the titles and the resampling sums are chosen.
    return work.cross == CrossCode::selfed ? two_effect_statistics(work, detail)
                                           : one_effect_statistics(work, detail);
}

}  // namespace vintara
