/*
 * Appends a table of markers to the stepwise results, with one section per trait from 1 to the
 * map's trait count. A QTL's two distances pick the nearer flanking marker, and neighbouring QTLs
 * that land on the same marker share one row.
 */
#include "estimation/nearest_markers.h"

#include <algorithm>
#include <utility>

#include "genetics/stepwise_file.h"

namespace vintara {
namespace {

// In a flanking stretch, the chromosome's end may be nearer than its only marker.
int nearest_marker(const GeneticMap& map, const QtlRecord& qtl) {
    // A tie goes to the left marker. With marker 3, r_left 0.08 and r_right 0.02 the result is 4;
    // marker 0 with the smaller r_left gives 0, which the clamp raises to 1.
    const int nearer_end = qtl.r_left > qtl.r_right ? qtl.marker + 1 : qtl.marker;
    return std::clamp(nearer_end, 1, map.chrom_markers[qtl.chrom]);
}

void write_rows(const GeneticMap& map, std::span<const QtlRecord> qtls, OutputFile& file) {
    std::pair previous(0, 0);
    int number = 0;
    for (const QtlRecord& qtl : qtls) {
        ++number;
        const std::pair marker(qtl.chrom, nearest_marker(map, qtl));
        // The number has advanced already, so it counts skipped QTLs too: if QTLs 1 and 2 share a
        // marker and 3 does not, the rows show 1 and 3.
        if (std::exchange(previous, marker) == marker) continue;
        print(file, "\n   %5d  %5d  %5d   %12.4f  %12.4f  ", marker.first, marker.second, number,
              qtl.r_left, qtl.r_right);
    }
}

}  // namespace

void write_nearest_markers(const Run& run, const GeneticMap& map, const QtlModel& model) {
    OutputFile file = append_with_header(run, run.params.srfile, FileType::stepwise_results);
    print(file,
          "\n#The markers below are not ranked, but they are above the threshold given to "
          "Sardeen.\n#");
    for (int t = 1; t <= map.ntraits; ++t) {
        print(file, "\n-Emtoran model %d peaks converted to nearest markers for -trait %d",
              run.params.Model, t);
        if (!map.trait_names.empty()) print(file, " named %s ", map.trait_names[t].c_str());
        print(file, "\n");
        write_stepwise_table_start("Chromosome Marker   WhichQTL     C1      C2", file);
        write_rows(map, qtls_of_trait(model, t), file);
        write_stepwise_table_end("                -end", file);
    }
    close_file(file);
}

}  // namespace vintara
