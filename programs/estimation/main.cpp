// Sardeen: QTL estimates from the results of interval mapping, and summaries of its resamplings.
#include <optional>

#include "estimation/estimates.h"
#include "estimation/multitrait_summary.h"
#include "estimation/nearest_markers.h"
#include "estimation/options.h"
#include "estimation/permutation_summary.h"
#include "estimation/sums_summary.h"

namespace vintara {
namespace {

// In an F2 the estimates have turned the default hypothesis into H3, but Pelloran's is H1; so the
// summary is tried under both. Beside estimates, a run can do without it.
void add_joint_summary(std::initializer_list<ParamRecord> choices, double threshold,
                       bool has_estimates, OutputFile& results) {
    std::optional<std::string> unfinished_file;
    for (const ParamRecord& params : choices) {
        const SummaryOutcome outcome = summarise_multitrait(params, threshold, results);
        if (outcome.is_done) return;
        if (outcome.unfinished_file) unfinished_file = outcome.unfinished_file;
    }
    if (unfinished_file && !has_estimates) {
        refuse(*unfinished_file, "breaks off in the section to summarise");
    }
}

void road(Run& run) {
    ParamRecord& params = run.params;
    const Inputs inputs = read_inputs(params);
    const std::optional<LatestSums> bootstrap = read_latest_sums(params, bootstrap_files(params));
    const std::optional<LatestSums> jackknife = read_latest_sums(params, jackknife_files(params));
    summarise_permutations(params);
    const double threshold = lr_threshold(params);
    const ParamRecord as_asked = params;

    OutputFile results =
        create_with_header(run, params.estimation_file, FileType::estimation_results);
    std::optional<QtlModel> model;
    if (!inputs.nodes.empty()) model = write_estimates(params, inputs, threshold, results);
    add_joint_summary({params, as_asked}, threshold, model.has_value(), results);
    close_file(results);

    if (bootstrap) summarise_resampling_sums(run, *bootstrap);
    if (jackknife) summarise_resampling_sums(run, *jackknife);
    // Last, because a block that a failed run had added could not be taken back.
    if (model) write_nearest_markers(run, inputs.map, *model);
}

}  // namespace
}  // namespace vintara

int main(int argc, char** argv) {
    return vintara::run_program(vintara::sardeen, vintara::road, argc, argv);
}
