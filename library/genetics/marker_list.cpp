/*
 * Flattens the genetic map into one list of interval nodes and finds nodes in it by binary search.
 * The searches depend on the ascending order of chromosome and marker in which build_marker_list
 * appends. What they return points into the caller's list, so it holds only while that list is
 * neither resized nor destroyed.
 */
#include "genetics/marker_list.h"

#include <algorithm>
#include <utility>

#include "genetics/map_function.h"

namespace vintara {

MarkerList build_marker_list(const GeneticMap& map) {
    MarkerList list;
    for (int c = 1; c <= map.nchrom; ++c) {
        double position = 0.0;
        for (int m = map.tail > 0.0 ? left_flank : 1; m <= map.chrom_markers[c]; ++m) {
            const double r = map.intervals[c][m];
            const double length =
                has_distance(r) ? convert_map_distance(r, Conversion::fraction_to_morgans) : 0.0;
            // The position is stored before this length is added: lengths of 0.1 and 0.2 put their
            // nodes at 0.0 and 0.1.
            list.push_back({c, m, length, position});
            position += length;
        }
    }
    return list;
}

void clear_marker_ranks(MarkerList& list) {
    for (MarkerNode& node : list) node.rank = 0;
}

const MarkerNode* find_interval_node(const MarkerList& list, int chrom, int marker) {
    const auto place = [](const MarkerNode& node) { return std::pair(node.chrom, node.marker); };
    const auto found = std::ranges::lower_bound(list, std::pair(chrom, marker), {}, place);
    return found != list.end() && place(*found) == std::pair(chrom, marker) ? &*found : nullptr;
}

MarkerNode* find_interval_node(MarkerList& list, int chrom, int marker) {
    return const_cast<MarkerNode*>(find_interval_node(std::as_const(list), chrom, marker));
}

std::span<const MarkerNode> find_chromosome_range(const MarkerList& list, int chrom) {
    const auto first = std::ranges::lower_bound(list, chrom, {}, &MarkerNode::chrom);
    const auto end = std::ranges::upper_bound(list, chrom, {}, &MarkerNode::chrom);
    if (first == end) return list;
    return {first, end};
}

}  // namespace vintara
