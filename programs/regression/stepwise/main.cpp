// Wirrel ranks the markers by stepwise regression. Emtoran and Pelloran take their background
// markers from these ranks.
#include "frame/run.h"
#include "frame/scan_messages.h"
#include "frame/study.h"
#include "genetics/stepwise_file.h"
#include "genetics/traits.h"
#include "regression/stepwise/options.h"
#include "regression/stepwise/results_file.h"
#include "regression/stepwise/selection.h"

namespace vintara {
namespace {

// Ranks the markers for one trait, from building the design to writing its section.
void rank_markers(const ParamRecord& params, const Study& study, int bound, OutputFile& file) {
    StepwiseProgress progress(params);
    progress.start_trait(params.whichtrait);
    const StepwiseDesign design = build_stepwise_design(study, params.whichtrait);
    // The 1 is the mean's column, which the base holds beside those of the covariates.
    note_dependent_covariates(params.whichtrait, design.base.dependent.size(),
                              1 + count_covariate_columns(study.map));
    // A fresh copy for each trait, so that ranks from one trait cannot carry over to the next.
    MarkerList list = study.list;
    if (params.srM == stepwise_method::forward_backward) {
        forward_backward_selection(design, bound, params.srF, params.srB, list, progress);
    } else if (params.srM == stepwise_method::backward) {
        backward_elimination(design, list, progress);
    } else {
        forward_selection(design, bound, list, progress);
    }
    write_stepwise_section(list, design, params.srM, params.whichtrait, file);
    // Puts a finished section in the file before the next trait starts, so a later failure does
    // not take it along.
    flush_file(file);
}

void road(Run& run) {
    ParamRecord& params = run.params;
    ReadTrouble trouble = usual_read_trouble(params);
    trouble.data_set =
        formatted("\n\nHad trouble reading in the data from %s...\n", params.ifile.c_str());
    const Study study = load_study(params, Analysis::at_markers, trouble);
    note_unlabelled_individuals(study.map, study.individuals);
    // Must come before the loop, which overwrites whichtrait with each trait in turn.
    const std::vector<int> traits = one_trait_or_all(study.map, params.whichtrait);
    // Settled once for all traits and before any is ranked, since it may also change srM, which
    // rank_markers uses to choose the selection and to label the section.
    const int bound = settle_step_bound(params, study, traits);

    OutputFile file = append_with_header(run, params.srfile, FileType::stepwise_results);
    for (const int trait : traits) {
        params.whichtrait = trait;
        rank_markers(params, study, bound, file);
    }
    close_file(file);
}

}  // namespace
}  // namespace vintara

int main(int argc, char** argv) {
    return vintara::run_program(vintara::wirrel, vintara::road, argc, argv);
}
