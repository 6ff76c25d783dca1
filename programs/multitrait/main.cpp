// Pelloran: composite interval mapping of several traits at once.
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
    const MultitraitWork work = create_multitrait_work(params, study);
    const Background background = load_background(params, study, work);

    MultitraitFiles files = write_multitrait_headers(run, study.map, work.traits);
    scan_intervals(run, study, work, background, files);
    close_multitrait_files(files);

    params.permutations = params.bootstraps = params.reps = params.interactive = 0;
}

}  // namespace
}  // namespace vintara

int main(int argc, char** argv) {
    return vintara::run_program(vintara::pelloran, vintara::road, argc, argv);
}
