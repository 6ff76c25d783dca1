// The data of a joint analysis: p traits of the n individuals that have them all, and a label of
// every covariate.
#pragma once

#include "frame/params.h"
#include "frame/study.h"

namespace vintara {

struct MultitraitWork {
    Array<int> traits;            // [1..p], their numbers in the data set
    Sample sample;                // points into the study
    Matrix<double> trait_values;  // [1..p][1..n]
    Matrix<double> saved_design;  // [1..1+C][1..n]: the mean and the covariate indicators
};

// Traits without names get their default names. A selection that names no trait, or leaves too few
// individuals, is refused.
MultitraitWork create_multitrait_work(const ParamRecord& params, Study& study);

}  // namespace vintara
