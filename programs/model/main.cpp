// Drovik makes the genetic model from which Tambrel simulates a cross: at random, or by translating
// a model that another program or the user wrote.
#include "frame/parameter_check.h"
#include "frame/run.h"
#include "genetics/map_file.h"
#include "genetics/model_file.h"
#include "model/options.h"
#include "model/simulation.h"
#include "model/translation.h"

namespace vintara {
namespace {

QtlModel random_model(ParamRecord& params, const GeneticMap& map) {
    validate_parameters(params, &map);
    require_feasible_model_size(params);
    return simulate_model(params, map);
}

void road(Run& run) {
    ParamRecord& params = run.params;
    GeneticMap map = read_genetic_map(params.map);
    if (!params.qtlin.empty()) {
        constexpr const char* simulation_keys[] = {"-t", "-q", "-b", "-1", "-2", "-d", "-E"};
        note_simulation_settings(run, simulation_keys);
    }
    const QtlModel model =
        params.qtlin.empty() ? random_model(params, map) : translate_model(params, map);
    set_trait_count(map, model.qtl_per_trait.size());

    OutputFile file =
        create_with_header(run, leading_dash_as_standard_output(params.qtl), FileType::model);
    write_qtl_model(model, map.trait_names, ModelLayout::model_block, file);
    close_file(file);
}

}  // namespace
}  // namespace vintara

int main(int argc, char** argv) {
    return vintara::run_program(vintara::drovik, vintara::road, argc, argv);
}
