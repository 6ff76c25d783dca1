// What the single-marker fits need besides the trait values. Markers are in map order throughout.
#pragma once

#include <vector>

#include "frame/study.h"
#include "numeric/basis.h"
#include "numeric/nested_fits.h"

namespace vintara {

// Columns over the N individuals of the data set that have a label of every covariate: those
// without take no part, also in permutations.
struct Predictors {
    Matrix<double> scores;      // [marker][1..N]
    Matrix<double> indicators;  // of the covariates' levels; empty for the simple model
};

// The scores serve all traits of a run; the indicators are set for each.
Predictors predictors_of(const Study& study);
void set_indicators(Predictors& predictors, const Study& study, int trait);

struct CentredScores {
    Array<double> x;  // about their mean
    double mean = 0.0;
    double sxx = 0.0;
};

// The same columns over the n individuals that have a value of the trait.
struct RegressionWork {
    std::vector<int> rows;  // those individuals, numbered from 1
    std::vector<CentredScores> markers;
    Matrix<double> indicators;
    Basis base;  // of the mean and the indicators
};

// `values` is [1..N], with its missing values.
std::vector<int> rows_with_value(const Array<double>& values);

RegressionWork create_regression_work(const Predictors& predictors, const std::vector<int>& rows);

StandardTrait trait_on_rows(const Array<double>& values, const std::vector<int>& rows);

}  // namespace vintara
