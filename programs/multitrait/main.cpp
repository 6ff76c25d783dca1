// Pelloran: composite interval mapping of several traits at once.
#include <algorithm>
#include <iterator>

#include "frame/multitrait_files.h"
#include "frame/run.h"
#include "frame/study.h"
#include "genetics/traits.h"
#include "genotype/test_positions.h"
#include "multitrait/background.h"
#include "multitrait/options.h"
#include "multitrait/results_files.h"
#include "multitrait/scan.h"
#include "multitrait/work.h"

namespace vintara {
namespace {

// A code that names no test of its own is fitted as H3 against H0, and the heads show the code.
void note_unknown_hypothesis(const ParamRecord& params) {
    using namespace hypothesis_code;
    constexpr int known[] = {plain, h1_h0, h1_gxe, h3_h0, h3_h1, h3_h2, h3_gxe};
    if (std::ranges::find(known, params.hypothesis) != std::end(known)) return;
    note_setting_not_used(params, &ParamRecord::hypothesis, std::to_string(h3_h0),
                          " (H3 against H0)");
}

void road(Run& run) {
    ParamRecord& params = run.params;
    require_usable_walk(params.walk);
    note_unknown_hypothesis(params);
    Study study = load_study(params, Analysis::between_markers, usual_read_trouble(params));
    // A results file for each trait that the data set holds, of which the start knew no count.
    refuse_writes_over_inputs(pelloran, params);
    note_unlabelled_individuals(study.map, study.individuals);
    note_unreached_chromosomes(find_chromosome_range(study.list, params.wchrom), params.walk);
    const MultitraitWork work = create_multitrait_work(params, study);
    const int asked_nbp = params.nbp;
    const Background background = load_background(params, study, work);

    for (const int trait : work.traits) {
        note_small_units(study.individuals, {&trait, 1}, multitrait_file_name(params.emfile, trait),
                         effect_decimals);
    }
    MultitraitFiles files = write_multitrait_headers(run, study.map, work.traits);
    scan_intervals(run, study, work, background, files);
    close_multitrait_files(files);

    // The heads show how many ranked markers served. The next run of Emtoran, which takes its
    // background count from the resource file, must find there what the user gave.
    params.nbp = asked_nbp;
    params.permutations = params.bootstraps = params.reps = params.interactive = 0;
}

}  // namespace
}  // namespace vintara

int main(int argc, char** argv) {
    return vintara::run_program(vintara::pelloran, vintara::road, argc, argv);
}
