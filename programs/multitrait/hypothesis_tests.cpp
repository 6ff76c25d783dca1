/*
 * Turns a hypothesis code into one or two ECM fits at a test position and derives the likelihood
 * ratios and effects of all rows from them. The main fit comes first, because its covariance is
 * the starting point of the second; H0 is taken from the null model without any iteration. A fit
 * that fails does not end the work: what rests on it gets a marker value, and its trouble goes
 * into the results.
 */
#include "multitrait/hypothesis_tests.h"

#include <optional>

#include "frame/multitrait_files.h"
#include "genotype/ecm_rules.h"

namespace vintara {
namespace {

struct TestPlan {
    FitKind main;
    std::optional<FitKind> second;
};

TestPlan plan_of(int hypothesis) {
    constexpr FitKind h1{Hypothesis::additive};
    constexpr FitKind h2{Hypothesis::dominance};
    constexpr FitKind h3{Hypothesis::both};
    constexpr FitKind common_h1{.hypothesis = Hypothesis::additive, .is_common = true};
    constexpr FitKind common_h3{.hypothesis = Hypothesis::both, .is_common = true};
    switch (multitrait_test(hypothesis)) {
        case hypothesis_code::h1_h0: return {h1};
        case hypothesis_code::h1_gxe: return {h1, common_h1};
        case hypothesis_code::h3_h1: return {h3, h1};
        case hypothesis_code::h3_h2: return {h3, h2};
        case hypothesis_code::h3_gxe: return {h3, common_h3};
        default: return {h3};
    }
}

bool has_failed(const MultitraitFit& fit) {
    return fit.trouble != Trouble::none;
}

// H0, as a fit like the others.
MultitraitFit fit_without_qtl(const NullModel& null) {
    return {null.trouble, null.null_loglik, Array<Effects>(joint, null.null_loglik.last()),
            null.covariance};
}

double likelihood_ratio(const MultitraitFit& larger, const MultitraitFit& smaller, int row) {
    if (has_failed(larger) || has_failed(smaller)) return failed_ratio;
    return 2.0 * (larger.loglik[row] - smaller.loglik[row]);
}

Effects effects_of(const MultitraitFit& fit, int row) {
    return has_failed(fit) ? Effects{failed_effect, failed_effect} : fit.effects[row];
}

}  // namespace

PositionResults test_hypotheses(const NullModel& null, const ClassPriors& priors,
                                const CrossType& cross, int hypothesis) {
    // fit_null_model gives null_loglik its length [0..p] even when it reports trouble, so the rows
    // can be sized before any check.
    PositionResults results{Array<MultitraitRow>(joint, null.null_loglik.last())};
    const MultitraitFit h0 = fit_without_qtl(null);
    const auto fit_after = [&](const MultitraitFit& previous, FitKind kind) {
        // A QTL that has dominance alone is no QTL in a cross without dominance.
        const bool is_h0 = kind.hypothesis == Hypothesis::dominance && !has_dominance(cross);
        // Code 32 in a cross without dominance ends here for its second fit: main_to_second then
        // equals main_to_null, and second_to_null is 0.
        if (has_failed(h0) || is_h0) return h0;
        // A failed fit comes back with its trouble alone and no covariance to start from, hence
        // the return to that of H0.
        const Covariance& start = (has_failed(previous) ? h0 : previous).covariance;
        MultitraitFit fit = multitrait_ecm(null, priors, cross, kind, start);
        if (has_failed(fit)) results.troubles.push_back(fit.trouble);
        return fit;
    };
    const TestPlan plan = plan_of(hypothesis);
    const MultitraitFit main = fit_after(h0, plan.main);
    const MultitraitFit second = plan.second ? fit_after(main, *plan.second) : h0;
    // H0 also stands in for a second fit that the plan lacks, and must not count then. If the null
    // model failed, code 34 counts 2 here while troubles stays empty.
    results.failed_fits = has_failed(main) + (plan.second && has_failed(second));

    for (int r = joint; r <= results.rows.last(); ++r) {
        results.rows[r] = {likelihood_ratio(main, h0, r), likelihood_ratio(main, second, r),
                           likelihood_ratio(second, h0, r), effects_of(main, r),
                           effects_of(second, r)};
    }
    return results;
}

}  // namespace vintara
