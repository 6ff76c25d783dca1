/*
 * Prepares the scan of one trait by reading the earlier results that its model builds on.
 * prepare_scan copies the run's parameters, and the helper for the model fills either the ranks of
 * the marker list or the QTL. A helper that finds nothing to use changes the model in the scan's
 * own copy, so the run's parameters stay as they were. The background takes its model last, after
 * any such change.
 */
#include "interval/background.h"

#include <algorithm>

#include "base/path.h"
#include "base/text.h"
#include "frame/scan_messages.h"
#include "genetics/stepwise_file.h"
#include "interval/single_marker_file.h"

namespace vintara {
namespace {

void take_best_markers(Scan& scan, int per_chromosome) {
    ParamRecord& params = scan.params;
    const auto lr_results = read_lr_results(params.lrfile, scan.study.map, params.whichtrait);
    if (lr_results) {
        mark_best_markers(*lr_results, per_chromosome, scan.background.list);
        return;
    }
    // Reported before the model changes, because the note takes the model that was asked for.
    note_model_fallback(params.Model, formatted("trait %d", params.whichtrait),
                        file_exists(params.lrfile)
                            ? formatted("%s has no results of the trait", params.lrfile.c_str())
                            : "there is no " + params.lrfile);
    params.Model = analysis_model::interval_mapping;
}

const char* remark_without_ranks(StepwiseRanks::Source source) {
    switch (source) {
        case StepwiseRanks::Source::no_file: return "No Wirrel output file found";
        case StepwiseRanks::Source::no_section: return "Wirrel file has no results";
        default: return "Wirrel file has no ranking markers";
    }
}

// Also serves converted peaks, which differ from stepwise ranks here only in the method number
// that the ranks are read by.
void take_ranked_markers(Scan& scan, int method) {
    ParamRecord& params = scan.params;
    MarkerList& list = scan.background.list;
    const StepwiseRanks ranks = read_stepwise_ranks(params.srfile, method, params.whichtrait, list);
    // The count is that of all ranked markers, before the surplus is cleared. With nbp at 5 and 8
    // ranked markers, 5 keep their ranks and the remark names 8 and 5; with 3 ranked, nbp drops to
    // 3.
    const int count = keep_best_ranks(params.nbp, list);
    if (count == 0) {
        note_unranked_background(params.Model, formatted("trait %d", params.whichtrait),
                                 params.srfile, ranks, method);
        params.Model = analysis_model::interval_mapping;
        scan.remark =
            formatted("\n%s...Will do interval mapping\n", remark_without_ranks(ranks.source));
        return;
    }
    // Converted peaks become stepwise ranks from here on. The choice of cofactors has no case for
    // converted peaks and would take no marker for them.
    params.Model = analysis_model::stepwise_ranks;
    params.nbp = std::min(params.nbp, count);
    scan.remark =
        formatted("\nWe could use up to %d markers, but will use %d.\n", count, params.nbp);
}

// The trait's own QTL, in map order and in the model's order within an interval.
void take_estimated_qtl(Scan& scan) {
    const ParamRecord& params = scan.params;
    QtlModel model = load_qtl_model(params, params.estimation_file, params.traits);
    std::vector<BackgroundQtl> qtls = place_background_qtls(
        qtls_of_trait(model, params.whichtrait), params.estimation_file, scan.study.list);
    std::ranges::stable_sort(qtls, {}, &BackgroundQtl::interval);
    scan.background.qtls = std::move(qtls);
}

}  // namespace

Scan prepare_scan(const Study& study, const ParamRecord& params, int trait) {
    using namespace analysis_model;
    // The study is held by reference and must outlive the scan. The list is the background's own,
    // so ranks set for one trait do not carry over to the next.
    Scan scan{study, params, {.window = params.window, .list = study.list}};
    // Set before the switch, since the helpers look up results by this trait number.
    scan.params.whichtrait = trait;
    switch (params.Model) {
        case best_marker_per_chromosome: take_best_markers(scan, 1); break;
        case best_two_and_linked_markers: take_best_markers(scan, 2); break;
        case stepwise_ranks: take_ranked_markers(scan, params.srM); break;
        case converted_peaks: take_ranked_markers(scan, stepwise_method::converted_peaks); break;
        case estimated_qtl: take_estimated_qtl(scan); break;
        default: break;
    }
    scan.background.model = scan.params.Model;
    return scan;
}

}  // namespace vintara
