// Pelloran: composite interval mapping of several traits at once.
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

void road(Run& run) {
    ParamRecord& params = run.params;
    require_usable_walk(params.walk);
    Study study = load_study(params, Analysis::between_markers, usual_read_trouble(params));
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
