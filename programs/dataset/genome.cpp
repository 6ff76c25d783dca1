/*
 * Stretches a map and its QTL to the recombination of inbred lines, and turns a list of marker
 * intervals into positions along each chromosome. Distances are stretched by way of a
 * recombination fraction, so intervals and QTL fractions follow one formula. Positions come from a
 * running sum over the nodes, and the QTL are placed on them in a second pass.
 */
#include "dataset/genome.h"

#include <algorithm>

#include "genetics/cross.h"
#include "genetics/map_function.h"

namespace vintara {
namespace {

// A fraction within rounding of 0.5 would lose its distance, and is as good as unlinked already.
double expand_fraction(double r, int generation) {
    const double expanded = inbred_line_fraction(r, generation);
    return has_distance(expanded) ? expanded : r;
}

double expand_distance(double morgans, int generation) {
    const double r = convert_map_distance(morgans, Conversion::morgans_to_fraction);
    if (!has_distance(r)) return morgans;
    return convert_map_distance(expand_fraction(r, generation), Conversion::fraction_to_morgans);
}

}  // namespace

void expand_map_for_ri(int generation, MarkerList& list, QtlModel& model) {
    for (QtlRecord& qtl : model.qtls) {
        qtl.r_left = expand_fraction(qtl.r_left, generation);
        qtl.r_right = expand_fraction(qtl.r_right, generation);
    }
    for (MarkerNode& node : list) node.length = expand_distance(node.length, generation);
}

Genome mark_qtl_intervals(const QtlModel& model, const MarkerList& list) {
    // The last node's chromosome sets the size, so the list must not be empty and no earlier node
    // may have a higher chromosome.
    Genome genome(1, list.back().chrom);
    for (const MarkerNode& node : list) {
        Chromosome& chromosome = genome[node.chrom];
        // A marker stands where its own interval begins, so its position is taken before the
        // length is added. A flank of 0.1 and then markers with lengths 0.2 and 0.3 give positions
        // 0.1 and 0.3 and a chromosome of 0.6.
        if (node.marker != left_flank) chromosome.marker_positions.push_back(chromosome.length);
        chromosome.length += node.length;
    }
    for (int t = 1; t <= model.qtl_per_trait.last(); ++t) {
        int number = 0;
        for (const QtlRecord& qtl : qtls_of_trait(model, t)) {
            const MarkerNode& node = *find_interval_node(list, qtl.chrom, qtl.marker);
            Chromosome& chromosome = genome[qtl.chrom];
            const double start =
                qtl.marker == left_flank ? 0.0 : chromosome.marker_positions[qtl.marker];
            const double offset = std::clamp(qtl_offset(qtl, node), 0.0, node.length);
            chromosome.qtls.push_back({t, ++number, start + offset});
        }
    }
    return genome;
}

}  // namespace vintara
