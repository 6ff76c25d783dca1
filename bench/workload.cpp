/*
 * Makes the input files of the benchmark and alters them in place. simulate writes the map, builds
 * the marker list from it to place the QTL of the model, and only then runs Tambrel, which goes
 * through run_once and so throws a Failure if it fails. blank_genotypes needs the map and data set
 * that this leaves behind.
 */
#include "workload.h"

#include <algorithm>
#include <filesystem>

#include "base/text.h"
#include "genetics/data_set_file.h"
#include "genetics/map_file.h"
#include "genetics/map_function.h"
#include "genetics/model_file.h"
#include "measure.h"
#include "numeric/random.h"

namespace vintara::bench {
namespace {

GeneticMap write_map(const Workload& workload) {
    GeneticMap map = create_map_record(Array<int>(1, workload.chromosomes, workload.markers));
    const double r = convert_map_distance(workload.spacing, Conversion::centimorgans_to_fraction);
    for (Array<double>& fractions : map.intervals) {
        // Markers enclose one interval fewer than their number: 21 markers have intervals 1 to 20.
        std::ranges::fill(fractions.slice(1, workload.markers - 1), r);
    }
    recompute_map_statistics(map);
    OutputFile file = create_output("vintara.map");
    write_genetic_map(map, file);
    close_file(file);
    return map;
}

void write_model(const Workload& workload, const MarkerList& list) {
    constexpr int traits = 3;
    QtlModel model = alloc_qtl_records(Array<int>(1, traits, workload.qtls));
    for (int t = 1; t <= traits; ++t) {
        int chrom = 0;
        for (QtlRecord& qtl : qtls_of_trait(model, t)) {
            // The chromosome restarts at 1 for each trait, so the traits share their QTL places.
            // The result is dereferenced unchecked: `qtls` must not exceed `chromosomes`. With 21
            // markers the interval is number 10.
            const MarkerNode& node = *find_interval_node(list, ++chrom, workload.markers / 2);
            set_qtl_position(qtl, node, 0.4 * node.length);
            qtl.additive = workload.additive;
            qtl.dominance = workload.dominance;
        }
    }
    OutputFile file = create_output("vintara.qtl");
    write_qtl_model(model, {}, ModelLayout::model_block, file);
    close_file(file);
}

}  // namespace

void simulate(const Workload& workload) {
    std::filesystem::remove("vintara.rc");
    write_model(workload, build_marker_list(write_map(workload)));
    run_once(formatted("Tambrel -H 0.25 -E %g -c %s -n %d", workload.environmental_variance,
                       workload.cross.c_str(), workload.individuals));
}

void blank_genotypes(double share) {
    GeneticMap map = read_genetic_map("vintara.map");
    InputFile input = open_input("vintara.cro");
    Individuals individuals = read_data_set(input, read_sample_size_and_traits(input), map);
    for (Individual& individual : individuals) {
        for (Array<int>& chromosome : individual.markers) {
            for (int& code : chromosome) {
                // Each genotype is drawn by itself, so the share is met on average, not exactly.
                if (uniform_deviate() < share) code = stored_code::missing;
            }
        }
    }
    // Opened only after the individuals are read, as it replaces the same file. `input` holds its
    // text in memory, so the cross type can still be read from it.
    OutputFile output = create_output("vintara.cro");
    write_data_set(*read_cross_type(input), map, individuals, output);
    close_file(output);
}

}  // namespace vintara::bench
