// Sardeen: QTL estimates from the results of interval mapping, and summaries of its resamplings.
#include <algorithm>
#include <filesystem>
#include <iterator>
#include <optional>
#include <set>
#include <vector>

#include "base/notice.h"
#include "base/path.h"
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
    std::optional<OtherSections> other_sections;  // why there is none, where that is the cause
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
        if (outcome.other_sections) summary.other_sections = outcome.other_sections;
    }
    if (unfinished_file && !has_estimates) {
        refuse(*unfinished_file, "breaks off in the section to summarise");
    }
    return summary;
}

// A run without a scan to estimate from, and without the joint summary in the place of estimates,
// must not pass for one that found no QTL. Where the joint results are there, but of another
// hypothesis or model, that is what the user must hear of.
void note_missing_scan(const Inputs& inputs, const JointSummary& jointly) {
    if (inputs.no_scan.empty() || jointly.traits) return;
    if (jointly.other_sections) {
        note_trouble(jointly.other_sections->of_other_model
                         ? "runs that estimate nothing, as the joint results are of another model"
                         : "runs that estimate nothing, as the joint results are of another "
                           "hypothesis",
                     jointly.other_sections->which);
        return;
    }
    note_trouble("runs that estimate nothing, as there is no scan of their model to read",
                 inputs.no_scan);
}

// An estimation file is not replaced by one without estimates: model 7 reads its QTL, and a joint
// summary alone would put none in their place. A device or pipe is written as ever.
bool keeps_estimation_file(const ParamRecord& params, const Inputs& inputs) {
    std::error_code error;
    return inputs.nodes.empty() &&
           std::filesystem::is_regular_file(host_path(params.estimation_file), error);
}

// Model 7 passes over the joint summary that would stand in the place of the kept estimates, and
// the user must know that it is not in the file.
void note_kept_estimation_file(const ParamRecord& params) {
    std::string what = params.estimation_file;
    if (params.Model == analysis_model::estimated_qtl) {
        what += ", from which model 7 reads its QTL; no joint summary is written in their place";
    }
    note_trouble("estimation files left as they were, as the run has no estimates to write", what);
}

void road(Run& run) {
    ParamRecord& params = run.params;
    const Inputs inputs = read_inputs(params);
    // The multitrait results of each trait that the data set holds, of which the start knew no
    // count.
    refuse_writes_over_inputs(sardeen, params);
    const std::optional<LatestSums> bootstrap = read_latest_sums(params, bootstrap_files(params));
    const std::optional<LatestSums> jackknife = read_latest_sums(params, jackknife_files(params));
    const std::optional<PermutationTest> permutations = summarise_permutations(
        params, run.given_options.contains("-S"), scan_of_trait(inputs, params.whichtrait));
    if (!permutations) note_threshold_in_other_unit(run);
    check_resamplings(params, inputs, permutations, {&bootstrap, &jackknife});
    const double threshold = lr_threshold(params);
    const ParamRecord as_asked = params;

    const bool may_keep_file = keeps_estimation_file(params, inputs);
    OutputFile results =
        create_with_header(run, params.estimation_file, FileType::estimation_results);
    std::optional<QtlModel> model;
    if (!inputs.nodes.empty()) model = write_estimates(params, inputs, threshold, results);
    JointSummary jointly;
    if (!may_keep_file || params.Model != analysis_model::estimated_qtl) {
        jointly = add_joint_summary({params, as_asked}, threshold, model.has_value(), results);
    }
    note_missing_scan(inputs, jointly);
    std::set<int> with_effects;
    if (jointly.traits) with_effects.insert(jointly.traits->begin(), jointly.traits->end());
    if (model) {
        std::ranges::copy(traits_with_qtl(*model), std::inserter(with_effects, with_effects.end()));
    }
    note_small_units(inputs.individuals, std::vector(with_effects.begin(), with_effects.end()),
                     params.estimation_file, effect_decimals);
    if (may_keep_file && !jointly.traits) {
        note_kept_estimation_file(params);
    } else {
        close_file(results);
    }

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
