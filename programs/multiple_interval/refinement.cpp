#include "multiple_interval/refinement.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace vintara {
namespace {

// Of a position in cM that has been through a model file: positions closer than this are one.
constexpr double position_rounding = 0.00005;

// `shift` is in cM.
const char* direction_mark(double shift) {
    if (std::abs(shift) < position_rounding) return "=";
    return shift < 0.0 ? "<" : ">";
}

bool is_on_walk(const std::vector<double>& offsets, double offset) {
    return std::ranges::any_of(
        offsets, [&](double walked) { return std::abs(walked - offset) < position_rounding; });
}

// Moves the QTL of that index, and returns the criterion at its new position.
double refine_position_within_interval(MimModel& model, std::size_t index, MimWork& work) {
    QtlRecord& record = model.qtls[index].record;
    const MarkerNode& node = *find_interval_node(work.study.list, record.chrom, record.marker);
    const double initial_offset = offset_in_centimorgans(record, node);
    double best_ic = fit_without(model, {TermType::A, model.qtls[index].number}, work);
    const std::vector<double> offsets = walk_offsets(node, work.params.walk);
    // A walk that misses the present position must beat it too, or the refinement could leave
    // the model worse than it found it, as a coarser walk after a finer one would.
    if (!offsets.empty() && !is_on_walk(offsets, initial_offset)) {
        best_ic = std::min(best_ic, fit_candidate(model, work));
    }
    QtlRecord best = record;
    for (const double offset : offsets) {
        set_offset_in_centimorgans(record, node, offset);
        const double ic = fit_candidate(model, work);
        if (ic >= best_ic) continue;
        best_ic = ic;
        best = record;
    }
    record = best;
    const double ic = fit_candidate(model, work);
    show_progress(work.params, "%s",
                  direction_mark(offset_in_centimorgans(record, node) - initial_offset));
    return ic;
}

// At the left end of that marker's interval. False when there is none with room for a QTL.
bool place_in_interval(MimModel& model, std::size_t index, int marker, const MimWork& work) {
    QtlRecord& record = model.qtls[index].record;
    const MarkerNode* const node = find_interval_node(work.study.list, record.chrom, marker);
    if (!node || has_qtl_in_interval(model, *node)) return false;
    const std::vector<double> offsets = walk_offsets(*node, work.params.walk);
    if (offsets.empty()) return false;
    set_offset_in_centimorgans(record, *node, offsets.front());
    return true;
}

void move_to_best_adjacent_interval(MimModel& model, std::size_t index, MimWork& work) {
    struct Side {
        int step;
        const char* mark;
    };
    QtlRecord& record = model.qtls[index].record;
    const int initial_marker = record.marker;
    double best_ic = fit_model(model, work);
    QtlRecord best = record;
    const char* best_mark = ".=.";
    for (const auto [step, mark] : {Side{-1, "<-"}, Side{1, "->"}}) {
        if (!place_in_interval(model, index, initial_marker + step, work)) continue;
        const double ic = refine_position_within_interval(model, index, work);
        if (ic >= best_ic) continue;
        best_ic = ic;
        best = record;
        best_mark = mark;
    }
    record = best;
    show_progress(work.params, "%s", best_mark);
}

}  // namespace

void refine_positions_within_intervals(MimModel& model, MimWork& work) {
    for (std::size_t index = 0; index < model.qtls.size(); ++index) {
        refine_position_within_interval(model, index, work);
    }
}

void refine_positions_adjacent_intervals(MimModel& model, MimWork& work) {
    for (std::size_t index = 0; index < model.qtls.size(); ++index) {
        move_to_best_adjacent_interval(model, index, work);
    }
    fit_model(model, work);
}

}  // namespace vintara
