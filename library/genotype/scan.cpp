/*
 * Turns a marker interval into a series of offsets, places a pseudo-marker at each, and has the
 * genotype priors there computed before the caller's function runs. The other functions decide
 * which loci lie near an interval, when the iteration stops and how a fitted mean is reported.
 * Widths and walking speeds come in cM and become Morgans before they meet node positions. The
 * walking speed must be checked before a walk, because the stepping loop ends only if it advances.
 */
#include "genotype/scan.h"

#include <cmath>

#include "base/failure.h"
#include "base/output_file.h"
#include "genetics/map_function.h"

namespace vintara {

void require_usable_walk(double walk_centimorgans) {
    constexpr double smallest_walk = 0.0001;  // the least that the resource file can record
    // NaN fails this comparison too, and so is refused.
    if (walk_centimorgans >= smallest_walk) return;
    refuse("option -d", "a walking speed of %g cM is too small to advance; the least is %g",
           walk_centimorgans, smallest_walk);
}

std::vector<double> test_offsets(double length, double walk) {
    std::vector<double> offsets;
    // A length of 0.0001 or less gives no offsets. Length 0.05 with walk 0.02 gives 0.0001, 0.0201
    // and 0.0401.
    for (double x = 0.0001; x < length; x += walk) offsets.push_back(x);
    return offsets;
}

void walk_test_positions(const GenotypeModel& model, const Sample& sample, const MarkerNode& node,
                         double walk_centimorgans, ClassPriors& priors,
                         const std::function<void(double offset)>& visit) {
    const IntervalFlanks flanks = interval_flanks(model, sample, node);
    const double walk = morgans_per_centimorgan * walk_centimorgans;
    for (const double offset : test_offsets(node.length, walk)) {
        // The two distances add up to the node's length, so the locus stays between its flanks.
        const PseudoMarker locus = insert_pseudo_marker(model, offset, node.length - offset);
        position_genotype_probs(model, flanks, locus, priors);
        visit(offset);
    }
}

Window window_around(const MarkerNode& node, double width_centimorgans) {
    const double width =
        morgans_per_centimorgan * (width_centimorgans > 0.0 ? width_centimorgans : 10.0);
    return {node.chrom, node.position - width, node.position + node.length + width};
}

bool is_outside(const Window& window, int chrom, double position) {
    // On an evenly spaced map markers lie exactly on the edge; rounding must not decide their side.
    constexpr double rounding = 1e-9;
    return chrom != window.chrom || position < window.low - rounding ||
           position > window.high + rounding;
}

void place_background_qtls(const QtlModel& model, int whichtrait, const std::string& path,
                           MarkerList& list) {
    for (const QtlRecord& qtl : model.qtls) {
        if (has_distance(fraction_to_marker(qtl))) continue;
        refuse(path, "a QTL on chromosome %d is unlinked to its marker", qtl.chrom);
    }
    require_qtls_on_map(model, list, path);
    place_qtl_on_markers(model, whichtrait, list);
}

void show_background_qtl(const QtlRecord& qtl) {
    print("\n Chrom %d, Marker %d, Trait %d", qtl.chrom, qtl.marker, qtl.trait);
}

bool ecm_has_ended(int e_steps, double old_loglik, double new_loglik) {
    constexpr int fewest_e_steps = 2;
    constexpr int most_e_steps = 10000;
    constexpr double tolerance = 1e-8;
    if (e_steps >= most_e_steps) return true;
    const double change = std::abs(new_loglik - old_loglik);
    // The relative test serves large likelihoods: from 5000, a change of 0.00002 is a share of
    // 4e-9 and ends the iteration, though the absolute test fails. The bound of 1.0 keeps the
    // divisor away from 0.
    return e_steps >= fewest_e_steps &&
           (change < tolerance || (old_loglik > 1.0 && change / old_loglik < tolerance));
}

void report_failed_fit() {
    print("\nBailing out of ECM algorithm...");
}

double reported_additive_effect(CrossCode effective_cross, double fitted) {
    if (effective_cross == CrossCode::backcross_p2) return -fitted;
    // The two homozygotes of inbred lines differ by twice the additive effect, so a fitted 3.0 is
    // reported as 1.5.
    return effective_cross == CrossCode::inbred ? 0.5 * fitted : fitted;
}

}  // namespace vintara
