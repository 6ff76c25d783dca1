// Emtoran: interval mapping and composite interval mapping of one trait at a time.
#include "frame/run.h"
#include "genetics/traits.h"
#include "genotype/test_positions.h"
#include "interval/options.h"
#include "interval/permutation_test.h"
#include "interval/resampling.h"
#include "interval/results_file.h"

namespace vintara {
namespace {

// A trait number outside the data set selects traits by their names. That allows a plain run only,
// and no model but interval mapping and those on stepwise ranks.
void restrict_to_plain_run(ParamRecord& params) {
    using namespace analysis_model;
    const std::string why =
        formatted(" (as trait number %d selects traits by their names)", params.whichtrait);
    replace_setting(params, &ParamRecord::permutations, 0, why);
    replace_setting(params, &ParamRecord::bootstraps, resampling_mode::none, why);
    if (params.Model != stepwise_ranks && params.Model != converted_peaks) {
        replace_setting(params, &ParamRecord::Model, interval_mapping, why);
    }
}

void run_plain(const Run& run, const std::vector<Scan>& scans) {
    OutputFile file = append_with_header(run, run.params.emfile, FileType::interval_results);
    for (const Scan& scan : scans) {
        const int trait = scan.params.whichtrait;
        show_progress(run.params, "\n\tNow analyzing trait %d named %s\n%s", trait,
                      trait_name(scan.study.map, trait).c_str(), scan.remark.c_str());
        const TraitData data = extract_analysed_trait(scan);
        log_oversized_designs(scan, data, data.y.size());
        write_results_section(scan, walk_test_sites(scan, data, Detail::all_statistics), file);
        flush_file(file);
    }
    close_file(file);
}

void run_resampling(Run& run, const Scan& scan) {
    // Its files are named by the model of the scan, which may have fallen back to interval mapping
    // since the start looked at them.
    refuse_writes_over_inputs(emtoran, scan.params);
    show_progress(run.params, "%s", scan.remark.c_str());
    if (run.params.permutations > 0) {
        run_permutation_test(run, scan);
    } else if (run.params.bootstraps == resampling_mode::bootstrap_step) {
        run_bootstrap_step(run, scan);
    } else {
        run_jackknife(run, scan);
    }
}

void road(Run& run) {
    ParamRecord& params = run.params;
    require_usable_walk(params.walk);
    const Study study = load_study(params, Analysis::between_markers, usual_read_trouble(params));
    note_unlabelled_individuals(study.map, study.individuals);
    note_unreached_chromosomes(find_chromosome_range(study.list, params.wchrom), params.walk);
    if (params.whichtrait < 1 || params.whichtrait > params.traits) restrict_to_plain_run(params);

    const std::vector<int> traits = selected_traits(study.map, params.whichtrait);
    std::vector<Scan> scans;
    for (const int trait : traits) scans.push_back(prepare_scan(study, params, trait));
    // Resampling writes no effects of its own: Sardeen's summaries of it tell of small units.
    if (params.permutations > 0 || params.bootstraps != resampling_mode::none) {
        run_resampling(run, scans.front());
    } else {
        note_small_units(study.individuals, traits, params.emfile, statistic_decimals);
        run_plain(run, scans);
    }

    // The resource file tells Sardeen which sections to look for.
    if (params.Model == analysis_model::converted_peaks) {
        params.Model = analysis_model::stepwise_ranks;
    }
    if (scans.empty()) return;
    params.whichtrait = scans.back().params.whichtrait;
    params.Model = scans.back().params.Model;
}

}  // namespace
}  // namespace vintara

int main(int argc, char** argv) {
    return vintara::run_program(vintara::emtoran, vintara::road, argc, argv);
}
