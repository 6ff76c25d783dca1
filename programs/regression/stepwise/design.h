// The columns from which the stepwise models of one trait are made. They run over the n
// individuals that have a value of the trait and a label of every covariate.
#pragma once

#include <vector>

#include "frame/study.h"
#include "numeric/basis.h"
#include "numeric/nested_fits.h"

namespace vintara {

struct MarkerTerm {
    int node = 0;            // its index in the marker list
    Matrix<double> columns;  // the score x and, with two degrees of freedom, 0.5 - |x|
};

struct StepwiseDesign {
    int trait_number = 0;
    StandardTrait trait;
    Basis base;                       // of the mean and the covariates, which every model holds
    int df = 1;                       // columns per marker
    std::vector<MarkerTerm> markers;  // in map order
};

int marker_degrees_of_freedom(const CrossType& cross);

StepwiseDesign build_stepwise_design(const Study& study, int trait);

// Of a model whose markers add that many directions to the mean and the covariates. A column that
// depends on the others counts for nothing, as if it were not there.
int residual_degrees_of_freedom(const StepwiseDesign& design, int marker_directions);

// Adds the part of the column that the basis lacks; false when that is rounding error beside the
// mean's column, the longest of the design.
bool add_direction(const StepwiseDesign& design, Basis& basis, std::span<const double> column);

// The sum of squares of y that lies along the basis.
double explained_squares(const Basis& basis, std::span<const double> y);

}  // namespace vintara
