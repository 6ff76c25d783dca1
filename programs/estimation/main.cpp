// Sardeen: QTL estimates from the results of interval mapping, and summaries of its resamplings.
#include <algorithm>
#include <iterator>
#include <optional>
#include <set>
#include <vector>

#include "base/notice.h"
#include "estimation/estimates.h"
#include "estimation/multitrait_summary.h"
#include "estimation/nearest_markers.h"
#include "estimation/options.h"
#include "estimation/permutation_summary.h"
#include "estimation/resampling_checks.h"
#include "estimation/sums_summary.h"
#include "frame/study.h"

namespace vintara {
namespace {

struct JointSummary {
    std::optional<std::vector<int>> traits;  // whose effects it shows; nothing without a summary
    std::optional<std::string> other_tests;  // why there is none, where that is the cause
};

// In an F2 the estimates have turned the default hypothesis into H3, but Pelloran's is H1; so the
// summary is tried under both. Beside estimates, a run can do without it.
JointSummary add_joint_summary(std::initializer_list<ParamRecord> choices, double threshold,
                               bool has_estimates, OutputFile& results) {
    std::optional<std::string> unfinished_file;
    JointSummary summary;
    for (const ParamRecord& params : choices) {
        const SummaryOutcome outcome = summarise_multitrait(params, threshold, results);
        if (outcome.is_done) return {outcome.traits_with_effects};
        if (outcome.unfinished_file) unfinished_file = outcome.unfinished_file;
        if (outcome.other_tests) summary.other_tests = outcome.other_tests;
    }
    if (unfinished_file && !has_estimates) {
        refuse(*unfinished_file, "breaks off in the section to summarise");
    }
    return summary;
}

// A run without a scan to estimate from, and without the joint summary in the place of estimates,
// must not pass for one that found no QTL. Where the joint results are there, but of another
// hypothesis, that is what the user must hear of.
void note_missing_scan(const Inputs& inputs, const JointSummary& jointly) {
    if (inputs.no_scan.empty() || jointly.traits) return;
    if (jointly.other_tests) {
        note_trouble("runs that estimate nothing, as the joint results are of another hypothesis",
                     *jointly.other_tests);
        return;
    }
    note_trouble("runs that estimate nothing, as there is no scan of their model to read",
                 inputs.no_scan);
}

void road(Run& run) {
    ParamRecord& params = run.params;
    const Inputs inputs = read_inputs(params);
    // The multitrait results of each trait that the data set holds, of which the start knew no
    // count.
    refuse_writes_over_inputs(sardeen, params);
    const std::optional<LatestSums> bootstrap = read_latest_sums(params, bootstrap_files(params));
    const std::optional<LatestSums> jackknife = read_latest_sums(params, jackknife_files(params));
    const std::optional<PermutationTest> permutations =
        summarise_permutations(params, run.given_options.contains("-S"));
    check_resamplings(params, inputs, permutations, {&bootstrap, &jackknife});
    const double threshold = lr_threshold(params);
    const ParamRecord as_asked = params;

    OutputFile results =
        create_with_header(run, params.estimation_file, FileType::estimation_results);
    std::optional<QtlModel> model;
    if (!inputs.nodes.empty()) model = write_estimates(params, inputs, threshold, results);
    const JointSummary jointly =
        add_joint_summary({params, as_asked}, threshold, model.has_value(), results);
    note_missing_scan(inputs, jointly);
    std::set<int> with_effects;
    if (jointly.traits) with_effects.insert(jointly.traits->begin(), jointly.traits->end());
    if (model) {
        std::ranges::copy(traits_with_qtl(*model), std::inserter(with_effects, with_effects.end()));
    }
    note_small_units(inputs.individuals, std::vector(with_effects.begin(), with_effects.end()),
                     params.estimation_file, effect_decimals);
    close_file(results);

    // A summary shows the means of the effects with the decimals of the estimates.
    for (const std::optional<LatestSums>* sums : {&bootstrap, &jackknife}) {
        if (!*sums) continue;
        summarise_resampling_sums(run, **sums);
        note_small_units(inputs.individuals, {&params.whichtrait, 1}, (*sums)->files.second,
                         effect_decimals);
    }
    // Last, because a block that a failed run had added could not be taken back.
    if (model) write_nearest_markers(run, inputs.map, *model);
}

}  // namespace
}  // namespace vintara

int main(int argc, char** argv) {
    return vintara::run_program(vintara::sardeen, vintara::road, argc, argv);
}
