/*
 * Chooses the loci fitted along with a tested interval and builds the design of the null model
 * from them. mark_best_markers or keep_best_ranks first settles the ranks in the background's
 * list, and choose_cofactors then applies the model's rule to each interval. The cofactors point
 * into the background, which must therefore stay in place and unchanged until null_design has used
 * them.
 */
#include "interval/cofactors.h"

#include <algorithm>

#include "genetics/traits.h"
#include "genetics/window.h"
#include "numeric/vectors.h"

namespace vintara {
namespace {

bool is_cofactor(const Background& background, const MarkerNode& interval, const MarkerNode& node) {
    using namespace analysis_model;
    const Window window = window_around(interval, background.window);
    const bool is_marked = node.rank > 0;
    // A left flank is no cofactor under any model, whatever its rank.
    if (node.marker == left_flank) return false;

    const bool is_linked = node.chrom == interval.chrom;
    // The interval of marker 4 lies between markers 4 and 5 of its chromosome, so those two are
    // flanking.
    const bool is_flanking =
        is_linked && (node.marker == interval.marker || node.marker == interval.marker + 1);
    const bool is_beyond_window = is_outside(window, node.chrom, node.position);
    switch (background.model) {
        case all_markers: return !is_flanking;
        case unlinked_markers: return !is_linked;
        case best_marker_per_chromosome: return is_marked && !is_linked;
        // Linked markers need no rank but must lie beyond the window; those on other chromosomes
        // need a rank.
        case best_two_and_linked_markers: return is_linked ? is_beyond_window : is_marked;
        case stepwise_ranks: return is_marked && is_beyond_window;
        default: return false;
    }
}

}  // namespace

// Takes the ratios by value because the search uses them up.
void mark_best_markers(Matrix<double> lr_results, int count, MarkerList& list) {
    for (int c = 1; c <= lr_results.last(); ++c) {
        for (int rank = 1; rank <= count; ++rank) {
            const int best = index_of_max_abs(lr_results[c]);
            find_interval_node(list, c, best)->rank = rank;
            // Zeroed so that the next pass finds the runner-up. Of the ratios 3.1, 9.4 and 5.0, a
            // count of 2 gives rank 1 to 9.4 and rank 2 to 5.0.
            lr_results[c][best] = 0.0;
        }
    }
}

int keep_best_ranks(int count, MarkerList& list) {
    std::vector<MarkerNode*> ranked;
    for (MarkerNode& node : list) {
        if (node.rank > 0 && node.marker != left_flank) ranked.push_back(&node);
    }
    std::ranges::stable_sort(ranked, {}, &MarkerNode::rank);
    // With ranks 2, 5, 9 and 12 and a count of 2, the last two become 0 and the result is 4. A
    // count beyond the number ranked clears nothing.
    for (std::size_t k = count; k < ranked.size(); ++k) ranked[k]->rank = 0;
    return static_cast<int>(ranked.size());
}

Cofactors choose_cofactors(const Background& background, const MarkerNode& interval) {
    using namespace analysis_model;
    Cofactors cofactors;
    if (background.model == interval_mapping) return cofactors;
    if (background.model == estimated_qtl) {
        const Window window = window_around(interval, background.window);
        for (const BackgroundQtl& qtl : background.qtls) {
            if (is_outside(window, qtl.qtl.chrom, qtl.position)) cofactors.push_back({.qtl = &qtl});
        }
        return cofactors;
    }
    for (const MarkerNode& node : background.list) {
        if (is_cofactor(background, interval, node)) cofactors.push_back({.marker = &node});
    }
    return cofactors;
}

Matrix<double> null_design(const Study& study, const Sample& sample, const Cofactors& cofactors) {
    Matrix<double> design = base_design(study.map, sample);
    for (const auto [marker, qtl] : cofactors) {
        // Each cofactor has one of its two pointers set, and a null qtl means that marker can be
        // followed.
        design.push_back(
            qtl ? qtl_scores(study.genotypes, sample, *qtl->interval, qtl->qtl)
                : marker_scores(study.genotypes, sample, marker->chrom, marker->marker));
    }
    return design;
}

}  // namespace vintara
