#include "genotype/test_positions.h"

#include "base/failure.h"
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
    return test_offsets(node.length, morgans_per_centimorgan * walk_centimorgans);
}

void walk_test_positions(const GenotypeModel& model, const Sample& sample, const MarkerNode& node,
                         double walk_centimorgans, ClassPriors& priors,
                         const std::function<void(double offset)>& visit) {
    const IntervalFlanks flanks = interval_flanks(model, sample, node);
    for (const double offset : test_offsets(node, walk_centimorgans)) {
        const PseudoMarker locus = insert_pseudo_marker(model, offset, node.length - offset);
        position_genotype_probs(model, flanks, locus, priors);
        visit(offset);
    }
}

}  // namespace vintara
