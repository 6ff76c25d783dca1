/*
 * Ranks markers by F tests of nested models, one marker at each step. The forward methods grow a
 * fit from the base model and the backward one shrinks a fit of all markers. A step tests what the
 * fit still holds, picks one index, writes the rank into that marker's node of the list, and then
 * changes the fit. The index has a meaning only until that change, so the order within a step
 * matters.
 */
#include "regression/stepwise/selection.h"

#include <optional>

#include "base/notice.h"
#include "base/text.h"
#include "regression/stepwise/backward_fit.h"
#include "regression/stepwise/forward_fit.h"

namespace vintara {
namespace {

struct Choice {
    int index = 0;  // among the fit's candidates or members
    NestedFits test;
};

// Of markers with the same F the first in map order is chosen, whatever rounding did to them.
bool is_clearly_above(double f, double other) {
    // The margin is absolute near 0 and relative for large F: above 0 an F must exceed 1e-10,
    // above 99 it must exceed by 1e-8. A NaN is never clearly above anything.
    constexpr double rounding = 1e-10;
    return f - other > rounding * (1.0 + other);
}

// Nothing when no candidate has a positive F.
std::optional<Choice> best_candidate(const StepwiseDesign& design, const ForwardFit& fit,
                                     StepwiseProgress& progress) {
    std::optional<Choice> best;
    for (int i = 0; i < std::ssize(fit.candidates); ++i) {
        const NestedFits test = test_entry(design, fit, i);
        progress.model_fitted();
        if (is_clearly_above(f_statistic(test), best ? f_statistic(best->test) : 0.0)) {
            best = {i, test};
        }
    }
    return best;
}

// Needs at least one member; with none, the index 0 that comes back names nothing.
Choice weakest_member(const StepwiseDesign& design, const BackwardFit& fit,
                      StepwiseProgress& progress) {
    Choice weakest;
    for (int i = 0; i < std::ssize(fit.members); ++i) {
        const NestedFits test = test_removal(design, fit, i);
        progress.model_fitted();
        // The arguments are swapped here: the marker held so far must be clearly above the new
        // one, so a tie keeps the earlier member. The first is taken untested, since `weakest`
        // holds no fitted test yet.
        if (i == 0 || is_clearly_above(f_statistic(weakest.test), f_statistic(test))) {
            weakest = {i, test};
        }
    }
    return weakest;
}

void set_rank(MarkerNode& node, int rank, const NestedFits& test) {
    node.rank = rank;
    node.value1 = f_statistic(test);
    node.value2 = test.residual_df;
}

// Returns whether every step up to the bound entered a marker.
bool enter_markers(const StepwiseDesign& design, int bound, double p_in, MarkerList& list,
                   StepwiseProgress& progress) {
    ForwardFit fit = fit_base_model(design);
    for (int step = 1; step <= bound; ++step) {
        progress.start_step(step);
        const std::optional<Choice> best = best_candidate(design, fit, progress);
        // A p value equal to `p_in` still enters. The return comes before set_rank, so the marker
        // that fails keeps rank 0.
        if (!best || f_probability(best->test) > p_in) return false;
        set_rank(list[fit.candidates[best->index].node], step, best->test);
        enter_marker(design, fit, best->index);
    }
    return true;
}

// All are tested in the same model, so two markers that stand in for each other may both go.
void recheck_entered_markers(const StepwiseDesign& design, double p_out, MarkerList& list,
                             StepwiseProgress& progress) {
    progress.start_recheck();
    std::vector<const MarkerTerm*> entered;
    // The loop variable must stay a reference, as the pointers kept have to point into the design
    // and not at a copy.
    for (const MarkerTerm& marker : design.markers) {
        if (list[marker.node].rank > 0) entered.push_back(&marker);
    }
    const BackwardFit fit = fit_markers(design, entered);
    // The same i names a marker in `entered` and a member of the fit, so this relies on
    // fit_markers keeping the order given.
    for (int i = 0; i < std::ssize(entered); ++i) {
        // Negation keeps the step of entry readable: the third marker to enter gets -3.
        if (f_probability(test_removal(design, fit, i)) > p_out) list[entered[i]->node].rank *= -1;
        progress.model_fitted();
    }
}

// Markers at one place, for one, have columns that add nothing to the model of all.
void note_dependent_markers(const StepwiseDesign& design, const BackwardFit& fit) {
    int spares = 0;
    for (const ModelMember& member : fit.members) spares += member.spares.size();
    if (spares == 0) return;
    // The total is columns per marker times markers: with df 2 and 10 markers the notice speaks of
    // 20 columns.
    note_trouble("models of all markers whose columns depend on the others, left out of the fit",
                 formatted("trait %d: %d of %zu columns", design.trait_number, spares,
                           design.df * design.markers.size()));
}

}  // namespace

void forward_selection(const StepwiseDesign& design, int bound, MarkerList& list,
                       StepwiseProgress& progress) {
    // No p value exceeds 1, so the steps end early only when no candidate has a positive F.
    constexpr double any_p_value = 1.0;
    enter_markers(design, bound, any_p_value, list, progress);
}

void forward_backward_selection(const StepwiseDesign& design, int bound, double p_in, double p_out,
                                MarkerList& list, StepwiseProgress& progress) {
    if (!enter_markers(design, bound, p_in, list, progress)) {
        recheck_entered_markers(design, p_out, list, progress);
    }
}

void backward_elimination(const StepwiseDesign& design, MarkerList& list,
                          StepwiseProgress& progress) {
    const int markers = static_cast<int>(design.markers.size());
    if (residual_degrees_of_freedom(design, design.df * markers) < 1) {
        progress.too_many_parameters();
        refuse("-M", "%d trait values cannot bear a model of all %d markers", design.trait.y.size(),
               markers);
    }
    // A trait without spread leaves the ranks at 0.
    if (design.trait.sd == 0.0) return;

    std::vector<const MarkerTerm*> all;
    for (const MarkerTerm& marker : design.markers) all.push_back(&marker);
    BackwardFit fit = fit_markers(design, all);
    note_dependent_markers(design, fit);
    for (int step = 1; step <= markers; ++step) {
        progress.start_step(step);
        const auto [index, test] = weakest_member(design, fit, progress);
        // Ranks count down: of 5 markers the first removed gets 5 and the last one left gets 1.
        set_rank(list[fit.members[index].marker->node], markers + 1 - step, test);
        remove_marker(design, fit, index);
    }
}

}  // namespace vintara
