#include "dataset/simulation.h"

#include "dataset/data_set.h"
#include "dataset/interactive.h"
#include "dataset/line_output.h"
#include "dataset/meiosis.h"
#include "frame/parameter_check.h"
#include "frame/setting.h"
#include "frame/study.h"
#include "genetics/map_file.h"

namespace vintara {
namespace {

void require_usable_lengths(const Genome& genome, const std::string& map_name) {
    for (int c = 1; c <= genome.last(); ++c) {
        if (genome[c].length <= longest_chromosome) continue;
        refuse(map_name, "chromosome %d is %g Morgans long, too long to simulate", c,
               genome[c].length);
    }
}

Population load_population(ParamRecord& params, Outputs& outputs) {
    GeneticMap map = read_genetic_map(params.map);
    QtlModel model = load_qtl_model(params, params.qtl);
    settle_qtl_positions(model.qtls, build_marker_list(map), params.qtl);
    set_trait_count(map, model.qtl_per_trait.size());
    validate_parameters(params, &map, CheckType::data_set);

    const bool has_marker_names = !map.marker_names.empty();
    make_default_names(map);
    if (!has_marker_names) append_names_to_map_file(outputs, map);
    return create_population(params, map, model, {params.Environ, params.Herit});
}

// An environmental variance above 0 sets the noise, and a heritability typed for this run would
// otherwise go unused without a word, the resource file having kept the variance of a run before.
void note_heritability_not_used(const Run& run) {
    const ParamRecord& params = run.params;
    if (params.Environ <= 0.0) return;
    // A variance typed in this run needs no word of where it came from.
    const std::string source =
        run.given_options.contains("-E") ? "" : ", " + source_of_option(run, "-E") + ",";
    note_option_not_used(
        params, &ParamRecord::Herit, "none",
        formatted(" (the noise takes the environmental variance %s of -E%s in its place; -E 0 "
                  "lets the heritability set it)",
                  shown_value(params.Environ).c_str(), source.c_str()));
}

}  // namespace

void simulate(ParamRecord& params, Outputs& outputs) {
    Population population = load_population(params, outputs);
    note_heritability_not_used(outputs.run);
    require_usable_lengths(population.genome, params.map);
    require_room("-n and -c", params.nn * count_lines_of_design(params), population.map);
    add_lines_of_design(population, params.nn);

    if (params.cross == CrossCode::four_allele) {
        write_four_allele_cross(population, outputs);
    } else if (!params.interactive) {
        write_line(population, population.lines.last(), outputs);
    }
    if (params.interactive) make_interactive_crosses(population, params.nn, outputs);
}

}  // namespace vintara
