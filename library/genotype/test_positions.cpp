/*
 * Computes the offsets at which an interval is tested, walks a sample through them, and tells of
 * chromosomes that have none. The walk and the default check for unreached chromosomes take their
 * offsets from the same function, so they agree on which intervals are tested. A walking speed has
 * to pass its check first, since a step of 0 would keep the offset loop from ending.
 */
#include "genotype/test_positions.h"

#include <algorithm>

#include "base/failure.h"
#include "base/notice.h"
#include "base/text.h"
#include "genetics/map_function.h"

namespace vintara {

void require_usable_walk(double walk_centimorgans) {
    constexpr double smallest_walk = 0.0001;  // the least that the resource file can record
    if (walk_centimorgans >= smallest_walk) return;
    refuse("option -d", "a walking speed of %g cM is too small to advance; the least is %g",
           walk_centimorgans, smallest_walk);
}

std::vector<double> test_offsets(double length, double walk) {
    std::vector<double> offsets;
    for (double x = 0.0001; x < length; x += walk) offsets.push_back(x);
    return offsets;
}

std::vector<double> test_offsets(const MarkerNode& node, double walk_centimorgans) {
    // The node's length is in Morgans already, so only the walking speed is converted.
    return test_offsets(node.length, morgans_per_centimorgan * walk_centimorgans);
}

void note_unreached_chromosomes(std::span<const MarkerNode> nodes, double walk_centimorgans) {
    // An interval counts as tested when it yields at least one offset, which takes a length above
    // 0.0001 Morgans.
    note_unreached_chromosomes(nodes, [walk_centimorgans](const MarkerNode& node) {
        return !test_offsets(node, walk_centimorgans).empty();
    });
}

void note_unreached_chromosomes(std::span<const MarkerNode> nodes,
                                const std::function<bool(const MarkerNode&)>& has_test_position) {
    // Each turn handles one run of nodes with equal chrom. Nodes of a chromosome must therefore be
    // adjacent, or it would be judged in pieces.
    for (auto first = nodes.begin(); first != nodes.end();) {
        const auto end = std::find_if(
            first, nodes.end(), [&](const MarkerNode& node) { return node.chrom != first->chrom; });
        if (std::none_of(first, end, has_test_position)) {
            // The left flank node is no marker, and counting it would make a single marker look
            // like two.
            const auto markers = std::count_if(
                first, end, [](const MarkerNode& node) { return node.marker != left_flank; });
            note_trouble_once(
                "chromosomes without a test position, where no scan sees a QTL; a flanking stretch "
                "(-t in the map) gives them some",
                markers == 1 ? formatted("chromosome %d, of one marker", first->chrom)
                             : formatted("chromosome %d, of %td markers at one place", first->chrom,
                                         markers));
        }
        first = end;
    }
}

void walk_test_positions(const GenotypeModel& model, const Sample& sample, const MarkerNode& node,
                         double walk_centimorgans, ClassPriors& priors,
                         const std::function<void(double offset)>& visit) {
    // The flanks depend on the sample and the node but not on the offset, so one lookup serves the
    // whole walk. `priors` is reused at each offset, so `visit` must take what it needs before it
    // returns.
    const IntervalFlanks flanks = interval_flanks(model, sample, node);
    for (const double offset : test_offsets(node, walk_centimorgans)) {
        const PseudoMarker locus = insert_pseudo_marker(model, offset, node.length - offset);
        position_genotype_probs(model, flanks, locus, priors);
        visit(offset);
    }
}

}  // namespace vintara
