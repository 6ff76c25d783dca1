// Ombrisk: multiple interval mapping. Fits and searches models of several QTL, trait by trait.
#include <climits>

#include "frame/run.h"
#include "frame/study.h"
#include "genetics/data_set_file.h"
#include "genotype/test_positions.h"
#include "multiple_interval/analysis.h"
#include "multiple_interval/inputs.h"
#include "multiple_interval/model.h"
#include "multiple_interval/options.h"
#include "multiple_interval/output_model.h"
#include "multiple_interval/work_code.h"

namespace vintara {
namespace {

// Changes the study in place, both calls and marker codes, so it may run only when no trait is
// left to analyse.
void write_residual_data_set(const Run& run, Study& study) {
    restore_calls_taken_as_missing(study);
    for (Individual& individual : study.individuals) restore_marker_codes(individual.markers);
    OutputFile file = create_with_header(run, residual_file_name(run.params), FileType::data_set);
    write_data_set(run.params, study.map, study.individuals, file);
    close_file(file);
}

void road(Run& run) {
    ParamRecord& params = run.params;
    require_usable_walk(params.walk);
    Study study = load_study(params, Analysis::between_markers, usual_read_trouble(params));
    // The note concerns searches alone. A node counts as reached when the walk yields at least one
    // offset in its interval.
    if (parse_work_code(params.work_code).qtl_search) {
        note_unreached_chromosomes(study.list, [&](const MarkerNode& node) {
            return !walk_offsets(node, params.walk).empty();
        });
    }
    const Array<int> traits = analysed_trait_numbers(study.map, params.whichtrait);
    // This must stay ahead of the opening of the files below: it refuses bad input, and at that
    // point none of them has been created or appended to.
    const std::vector<TraitStart> starts = load_starting_models(params, study, traits);

    MimFiles files{create_with_header(run, params.model_out_file, FileType::model),
                   append_with_header(run, params.mimfile, FileType::multiple_interval_results),
                   append_output(params.error, Duty::side_file)};
    write_mim_model_opening(params.traits, files.model);
    for (const TraitStart& start : starts) analyse_trait(params, start, study, files);
    write_mim_model_closing(files.model);
    close_file(files.log);
    close_file(files.results);
    close_file(files.model);

    if (parse_work_code(params.work_code).product == Product::residuals) {
        write_residual_data_set(run, study);
    }
    // The record moves on to the next phase, 3 after a run of phase 2, while 0 stays 0. This
    // follows the residual data set, whose file name is made from the current phase. INT_MAX stays
    // too, since adding 1 would overflow.
    if (params.phasemim > 0 && params.phasemim < INT_MAX) ++params.phasemim;
    leave_phase_names(params);
}

}  // namespace
}  // namespace vintara

int main(int argc, char** argv) {
    return vintara::run_program(vintara::ombrisk, vintara::road, argc, argv);
}
