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
    if (background.model == estimated_qtl) {
        const double qtl_position = node.value2;
        return is_marked && is_outside(window, node.chrom, qtl_position);
    }
    if (node.marker == left_flank) return false;

    const bool is_linked = node.chrom == interval.chrom;
    const bool is_flanking =
        is_linked && (node.marker == interval.marker || node.marker == interval.marker + 1);
    const bool is_beyond_window = is_outside(window, node.chrom, node.position);
    switch (background.model) {
        case all_markers: return !is_flanking;
        case unlinked_markers: return !is_linked;
        case best_marker_per_chromosome: return is_marked && !is_linked;
        case best_two_and_linked_markers: return is_linked ? is_beyond_window : is_marked;
        case stepwise_ranks: return is_marked && is_beyond_window;
        default: return false;
    }
}

}  // namespace

void mark_best_markers(Matrix<double> lr_results, int count, MarkerList& list) {
    for (int c = 1; c <= lr_results.last(); ++c) {
        for (int rank = 1; rank <= count; ++rank) {
            const int best = index_of_max_abs(lr_results[c]);
            find_interval_node(list, c, best)->rank = rank;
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
    for (std::size_t k = count; k < ranked.size(); ++k) ranked[k]->rank = 0;
    return static_cast<int>(ranked.size());
}

Cofactors choose_cofactors(const Background& background, const MarkerNode& interval) {
    Cofactors cofactors;
    if (background.model == analysis_model::interval_mapping) return cofactors;
    for (const MarkerNode& node : background.list) {
        if (is_cofactor(background, interval, node)) cofactors.push_back(&node);
    }
    return cofactors;
}

Matrix<double> null_design(const Study& study, const Sample& sample, const Background& background,
                           const Cofactors& cofactors) {
    Matrix<double> design = base_design(study.map, sample);
    for (const MarkerNode* node : cofactors) {
        design.push_back(
            background.model == analysis_model::estimated_qtl
                ? qtl_scores(study.genotypes, sample, *node, background.qtls[node->rank])
                : marker_scores(study.genotypes, sample, node->chrom, node->marker));
    }
    return design;
}

}  // namespace vintara
