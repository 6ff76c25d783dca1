// The genome as the analyses walk it: one node per marker interval, in map order.
#pragma once

#include <span>
#include <vector>

#include "genetics/genetic_map.h"

namespace vintara {

// The marker number of the stretch from a chromosome's left end to its first marker.
inline constexpr int left_flank = 0;

struct MarkerNode {
    int chrom = 0;
    int marker = 0;         // at the interval's left end
    double length = 0.0;    // Morgans to the next marker; from the last, to the chromosome's end
    double position = 0.0;  // of the left end, in Morgans from the chromosome's first node

    // Each program's own marks.
    int rank = 0;
    double value1 = 0.0;
    double value2 = 0.0;
};

using MarkerList = std::vector<MarkerNode>;

// A flanking stretch whose fraction stands for no distance gets the length 0.
MarkerList build_marker_list(const GeneticMap& map);

void clear_marker_ranks(MarkerList& list);

// Null when the list has no such node.
const MarkerNode* find_interval_node(const MarkerList& list, int chrom, int marker);
MarkerNode* find_interval_node(MarkerList& list, int chrom, int marker);

// The nodes of one chromosome; of all, when the map has no chromosome of that number.
std::span<const MarkerNode> find_chromosome_range(const MarkerList& list, int chrom);

}  // namespace vintara
