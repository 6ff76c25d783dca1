// The cofactors: loci elsewhere in the genome whose effects are fitted along with the tested one.
#pragma once

#include <vector>

#include "frame/study.h"

namespace vintara {

// What the cofactors of one trait are chosen from.
struct Background {
    int model = analysis_model::interval_mapping;
    double window = 0.0;  // cM
    // The study's list, with a positive rank on the loci that the model favours.
    MarkerList list;
    // Of the model estimated_qtl, the trait's QTL in map order, each a locus of its own.
    std::vector<BackgroundQtl> qtls;
};

// A marker of the background's list, or one of its QTL.
struct Cofactor {
    const MarkerNode* marker = nullptr;
    const BackgroundQtl* qtl = nullptr;
    bool operator==(const Cofactor&) const = default;
};

using Cofactors = std::vector<Cofactor>;

// Marks the `count` markers of each chromosome that have the largest single-marker ratios.
void mark_best_markers(Matrix<double> lr_results, int count, MarkerList& list);

// Clears all but the `count` best ranks, which need not be consecutive. Returns the number of
// markers that had a rank.
int keep_best_ranks(int count, MarkerList& list);

Cofactors choose_cofactors(const Background& background, const MarkerNode& interval);

// The mean, the covariates and one additive score per cofactor: [1..k][1..size of the sample].
Matrix<double> null_design(const Study& study, const Sample& sample, const Cofactors& cofactors);

}  // namespace vintara
