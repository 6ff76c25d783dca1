/*
 * Extends a model greedily, one QTL or one dominance effect at a time. Each search fits the
 * present model, tries every candidate in an enlarged copy, and replaces the model only when the
 * best candidate is worth adding. The copy is changed in place from one candidate to the next, so
 * after the loop it holds the last one tried, and the best must be put back before the final fit.
 */
#include "multiple_interval/qtl_search.h"

#include <algorithm>

#include "numeric/statistics.h"

namespace vintara {
namespace {

MimModel with_new_qtl(MimModel model, QtlSearch kind, const CrossType& cross) {
    const int number = add_qtl(model);
    if (kind == QtlSearch::with_dominance && has_dominance(cross)) {
        model.terms.push_back({TermType::D, number});
    }
    return model;
}

// `larger` is the model with one more QTL, which stands last.
std::vector<ProfilePoint> walk_free_intervals(const MimModel& model, MimModel& larger,
                                              MimWork& work) {
    std::vector<ProfilePoint> points;
    for (const MarkerNode& node : work.study.list) {
        // An interval that already holds a QTL gives no points, so the profile has gaps there.
        if (has_qtl_in_interval(model, node)) continue;
        for (const double offset : walk_offsets(node, work.params.walk)) {
            set_offset_in_centimorgans(larger.qtls.back().record, node, offset);
            points.push_back({&node, offset, fit_candidate(larger, work)});
        }
    }
    return points;
}

}  // namespace

std::optional<Profile> search_new_qtl(MimModel& model, QtlSearch kind, MimWork& work) {
    if (std::ssize(model.qtls) >= work.params.maxqtl) {
        show_progress(work.params, " Maxed Out on QTL search ");
        return std::nullopt;
    }
    Profile profile{static_cast<int>(model.terms.size()), fit_model(model, work)};
    MimModel larger = with_new_qtl(model, kind, work.params);
    profile.points = walk_free_intervals(model, larger, work);

    const auto best = std::ranges::min_element(profile.points, {}, &ProfilePoint::ic);
    // The test for the end must come first: with no free interval there are no points, and best
    // cannot be dereferenced.
    profile.has_added_qtl =
        best != profile.points.end() && is_worth_adding(profile.initial_ic, best->ic, work);
    if (!profile.has_added_qtl) {
        // The model keeps its QTL and terms here, but the effects of the last fit still serve as
        // the start of the next.
        take_effects(model, larger);
        return profile;
    }
    model = larger;
    set_offset_in_centimorgans(model.qtls.back().record, *best->node, best->offset);
    model.qtls.back().lod = lr_to_lod(profile.initial_ic - best->ic);
    fit_model(model, work);
    show_progress(work.params, "+");
    return profile;
}

bool search_dominance(MimModel& model, MimWork& work) {
    const double initial_ic = fit_model(model, work);
    if (!has_dominance(work.params)) return false;

    MimModel larger = model;
    // The new term stands at the front, where the loop can set its QTL; it names none until then.
    larger.terms.insert(larger.terms.begin(), {TermType::D});
    double best_ic = failed_criterion;
    int best_qtl = 0;
    for (const ModelQtl& qtl : model.qtls) {
        if (find_term(model, TermType::D, qtl.number)) continue;
        larger.terms.front().qtl = qtl.number;
        const double ic = fit_candidate(larger, work);
        // A failed fit can never become the best, and of equal fits the first is kept.
        if (ic >= best_ic) continue;
        best_ic = ic;
        best_qtl = qtl.number;
    }
    if (!is_worth_adding(initial_ic, best_ic, work)) {
        take_effects(model, larger);
        return false;
    }
    larger.terms.front().qtl = best_qtl;
    model = larger;
    fit_model(model, work);
    show_progress(work.params, "d");
    return true;
}

void search_more_qtl(MimModel& model, QtlSearch kind, MimWork& work) {
    for (bool has_added = true; has_added;) {
        // A full model yields no profile, which counts as nothing added and so ends the loop. The
        // dominance search ends too, since each success leaves one QTL fewer to try.
        has_added = kind == QtlSearch::dominance_only
                        ? search_dominance(model, work)
                        : search_new_qtl(model, kind, work).value_or(Profile{}).has_added_qtl;
    }
}

}  // namespace vintara
