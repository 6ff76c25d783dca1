/*
 * Defines the command line of the interval mapping program: its options, the corrections made to
 * their values, and the files that a run reads and writes. The table ties each key to a field of
 * the parameter record, and the two functions work on that record. All three are handed over
 * together in the program's description at the end.
 */
#include "interval/options.h"

#include "frame/interval_files.h"
#include "frame/parameter_check.h"

namespace vintara {
namespace {

constexpr int most_permutations = 10000;

constexpr Option options[] = {
    {"-i", "Input File", &ParamRecord::ifile},
    {"-o", "Output File", &ParamRecord::emfile},
    {"-e", "Error File", &ParamRecord::error},
    {"-m", "Genetic Linkage Map File", &ParamRecord::map},
    {"-l", "Kolvane Results file (Models 4&5)", &ParamRecord::lrfile},
    {"-S", "Wirrel Results file (Model 6)", &ParamRecord::srfile},
    {"-s", "Random Number Seed", &ParamRecord::seed},
    {"-M", "Model [1-6], 3=>IM", &ParamRecord::Model},
    {"-t", "Trait to analyze", &ParamRecord::whichtrait},
    {"-c", "Chromosome to analyze (0=>all)", &ParamRecord::wchrom},
    {"-d", "Walking speed in cM", &ParamRecord::walk},
    {"-n", "Number of Background Parameters (Model 6)", &ParamRecord::nbp},
    {"-w", "Window Size in cM (Models 5&6)", &ParamRecord::window},
    {"-r", "Number of Permutations", &ParamRecord::permutations},
    {"-b", "Number of Bootstraps", &ParamRecord::bootstraps},
};

// Changes settings that are out of range instead of refusing them, giving the reason with the two
// replaced here.
void correct_options(OptionTable&, ParamRecord& params) {
    correct_background_options(params, uses_window(params.Model));
    if (params.permutations > most_permutations) {
        replace_setting(params, &ParamRecord::permutations, most_permutations,
                        formatted(" (at most %d)", most_permutations));
    }
    // Larger values are taken as the bootstrap step, not cut down to the nearest mode: 3 becomes
    // 1, whereas 2 stays the jackknife.
    if (params.bootstraps > resampling_mode::jackknife) {
        replace_setting(params, &ParamRecord::bootstraps, resampling_mode::bootstrap_step,
                        " (one bootstrap step: 2 is the jackknife)");
    }
}

// The background that the model reads. A resampling reads what it wrote before, and the results
// file, to which a plain run adds.
FileRoles file_roles(const ParamRecord& params) {
    using namespace analysis_model;
    // Starts from the files of the study; what follows depends on the model and on the kind of
    // run.
    FileRoles roles{study_file_roles(params), {}};
    const int model = params.Model;
    // At most one of these three tests holds, and a model outside them reads no background file.
    if (model == best_marker_per_chromosome || model == best_two_and_linked_markers) {
        roles.reads.push_back({params.lrfile, "single-marker results", "-l"});
    }
    if (model == stepwise_ranks || model == converted_peaks) {
        roles.reads.push_back({params.srfile, "stepwise results", "-S"});
    }
    if (model == estimated_qtl) roles.reads.push_back({params.estimation_file, "estimates", "-X"});
    // Enters one name in both lists, for files that are read before they are written or added to.
    const auto read_and_write = [&](const std::string& name, const char* role, const char* key) {
        roles.reads.push_back({name, role, key});
        roles.writes.push_back({name, role, key});
    };
    read_and_write(params.emfile, "results file", "-o");
    // Permutations take precedence over bootstraps, in the same order as run_resampling chooses,
    // so the names listed are those of the test that will run.
    if (params.permutations > 0) {
        for (const ResamplingFile file :
             {ResamplingFile::comparisonwise, ResamplingFile::experimentwise}) {
            read_and_write(resampling_file_name(params, file), "permutation results", "-X");
        }
    } else if (params.bootstraps != resampling_mode::none) {
        // Both names count, because the latest sums may be in either file.
        const SumsFiles sums = params.bootstraps == resampling_mode::bootstrap_step
                                   ? bootstrap_files(params)
                                   : jackknife_files(params);
        for (const std::string& name : {sums.first, sums.second}) {
            read_and_write(name, "resampling sums", "-X");
        }
    }
    return roles;
}

}  // namespace

// The extern declaration in the header gives this constant external linkage. Without that include,
// a const at namespace scope would be private to its source file and other sources could not link
// to it.
const Program emtoran{ProgramId::emtoran, "Do (Composite) Interval Mapping", options,
                      correct_options, file_roles};

}  // namespace vintara
