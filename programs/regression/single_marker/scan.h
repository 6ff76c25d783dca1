// The regression of a trait on every marker in turn. Results are in map order.
#pragma once

#include <vector>

#include "regression/single_marker/regression_work.h"

namespace vintara {

// y = b0 + b1 x + e, tested against b1 = 0.
struct SimpleResult {
    double b0 = 0.0;
    double b1 = 0.0;
    double lr = 0.0;
    double f = 0.0;
    double p = 1.0;
    bool lacks_variance = false;  // its column depends on the mean's, and the fit leaves it out
};

// The model of the covariates, the marker M and their interactions M*F, tested against itself
// without some of them. As the last level of a covariate has no column, M is the marker's effect
// at that level.
struct CovariateResult {
    double p_mmf = 1.0;  // without M and M*F
    double p_mf = 1.0;   // without M*F
    double lr_m = 0.0;   // without M
    double p_m = 1.0;
    bool lacks_slope = false;   // the marker varies, but not within the last level: M has no test
    int dependent_columns = 0;  // of its interactions and slope, left out as they add nothing
};

template <typename Result>
struct MarkerScan {
    std::vector<Result> results;
    // Fits that left no residual, and markers without a slope: in the simple model those whose
    // scores
    // do not vary, and with covariates those that lack one in the last level.
    int trouble = 0;
};

MarkerScan<SimpleResult> simple_regression_scan(const RegressionWork& work,
                                                const StandardTrait& trait);
MarkerScan<CovariateResult> covariate_regression_scan(const RegressionWork& work,
                                                      const StandardTrait& trait);

// For every marker, the rss_ratio behind LR or, with covariates, behind LR(M).
std::vector<double> marker_rss_ratios(const RegressionWork& work, const StandardTrait& trait);

// -2 ln(L0/L1) of two fits to n values.
double lr_of_rss_ratio(double ratio, int n);

}  // namespace vintara
