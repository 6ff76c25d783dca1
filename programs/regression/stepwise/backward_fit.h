// A least-squares fit that shrinks by one marker at a time.
//
// Each column x of the model has a dual: the vector w in the model's space with w'x = 1 that is
// orthogonal to all other columns, so that w'y is the coefficient of x. The duals of a marker span
// just what the model loses with that marker. Its test is therefore a projection of the trait on
// them, and after its removal the other duals are their own residuals on them.
//
// A column that is collinear with the others, as that of a marker's twin, has no dual. It is kept
// as a spare, and steps in when a removal would lose a direction that it has.
#pragma once

#include <vector>

#include "regression/stepwise/design.h"

namespace vintara {

struct ModelMember {
    const MarkerTerm* marker = nullptr;  // of the design
    Matrix<double> duals;
    Matrix<double> spares;
};

struct BackwardFit {
    double rss = 0.0;
    std::vector<ModelMember> members;
};

// The model of the mean, the covariates and those markers, which become its members in that order.
BackwardFit fit_markers(const StepwiseDesign& design,
                        const std::vector<const MarkerTerm*>& markers);

// The model against itself without that member, which is an index into `members`.
NestedFits test_removal(const StepwiseDesign& design, const BackwardFit& fit, int member);

void remove_marker(const StepwiseDesign& design, BackwardFit& fit, int member);

}  // namespace vintara
