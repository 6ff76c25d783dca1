/*
 * Turns a study into the trait vector, base and marker columns on which the stepwise fits work,
 * and supplies the arithmetic they share. The sample is chosen first, and the trait, the base and
 * the scores are all taken over it, so their entries match individual by individual.
 */
#include "regression/stepwise/design.h"

#include <cmath>

#include "genetics/traits.h"
#include "numeric/kernels.h"

namespace vintara {
namespace {

// Scores of -1, 0 and 1 give -0.5, 0.5 and -0.5 in the second column. The first column is copied
// before the loop overwrites the scores.
Matrix<double> marker_columns(Array<double> scores, int df) {
    Matrix<double> columns{scores};
    if (df == 1) return columns;
    for (double& x : scores) x = 0.5 - std::abs(x);
    columns.push_back(std::move(scores));
    return columns;
}

}  // namespace

int marker_degrees_of_freedom(const CrossType& cross) {
    return has_dominance(cross) ? 2 : 1;
}

StepwiseDesign build_stepwise_design(const Study& study, int trait) {
    const Sample sample = analysed_individuals(study.map, study.individuals, trait);
    StepwiseDesign design{.trait_number = trait,
                          .trait = standardise_trait(values_of_trait(sample, trait)),
                          .base = column_basis(base_design(study.map, sample)),
                          .df = marker_degrees_of_freedom(study.genotypes.cross)};
    for (int i = 0; i < std::ssize(study.list); ++i) {
        const MarkerNode& node = study.list[i];
        if (node.marker == left_flank) continue;
        const Array<double> x = marker_scores(study.genotypes, sample, node.chrom, node.marker);
        // Skipped flanks make i differ from the position in design.markers, so the term carries i
        // to lead back to the list.
        design.markers.push_back({i, marker_columns(x, design.df)});
    }
    return design;
}

int residual_degrees_of_freedom(const StepwiseDesign& design, int marker_directions) {
    return design.trait.y.size() - (design.base.columns.size() + marker_directions);
}

bool add_direction(const StepwiseDesign& design, Basis& basis, std::span<const double> column) {
    return extend_basis(basis, column, std::sqrt(design.trait.y.size()));
}

// Holds only for an orthonormal basis: coordinates 3 and 4 give 25.
double explained_squares(const Basis& basis, std::span<const double> y) {
    double squares = 0.0;
    for (const Array<double>& q : basis.columns) {
        const double coordinate = dot_product(q, y);
        squares += coordinate * coordinate;
    }
    return squares;
}

}  // namespace vintara
