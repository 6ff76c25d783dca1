/*
 * Fits each marker in turn to one trait and turns the fits into test results. Each comparison of
 * two models is held as NestedFits, from which LR, F and probability are taken. The simple scan
 * needs one new dot product per marker, while the covariate scan first reduces the trait to its
 * residuals on the base and then builds small bases for each marker. marker_rss_ratios runs the
 * same fits but keeps the ratios alone.
 */
#include "regression/single_marker/scan.h"

#include <cmath>

#include "numeric/kernels.h"

namespace vintara {
namespace {

// Columns are judged against the length of the mean's, the longest that a design has.
double full_length(const RegressionWork& work) {
    return std::sqrt(work.rows.size());
}

// Compares lengths, not squares, so the tolerance is a share of the mean column's length. Scores
// that are all equal have an sxx of zero and fail.
bool varies(const RegressionWork& work, const CentredScores& marker) {
    return std::sqrt(marker.sxx) > rank_tolerance * full_length(work);
}

bool leaves_no_residual(const NestedFits& fits) {
    return fits.residual_df < 1 || fits.rss_large <= rss_floor;
}

// ---- The simple model ----

struct LineFit {
    bool has_slope = false;
    double slope = 0.0;  // on the scale of the standard trait
    NestedFits test;
};

// Relies on scores that are orthogonal to the mean: the slope then lowers the squares by sxy *
// slope. With syy = 10, sxy = 4 and sxx = 2, the slope is 2 and 10 - 8 = 2 is left. A marker that
// does not vary gets slope 0, which avoids the division and leaves both sums equal.
LineFit fit_line(const RegressionWork& work, const CentredScores& marker, const Array<double>& y,
                 double syy) {
    const bool has_slope = varies(work, marker);
    const double sxy = dot_product(marker.x, y);
    const double slope = has_slope ? sxy / marker.sxx : 0.0;
    return {has_slope, slope, {syy, syy - sxy * slope, 1, y.size() - 2}};
}

// ---- The covariate model ----

double rss_on(const Basis& basis, const Array<double>& y) {
    const Array<double> residuals = residuals_on(basis, y);
    return dot_product(residuals, residuals);
}

Array<double> interaction_column(Array<double> x, const Array<double>& indicator) {
    for (int i = 1; i <= x.last(); ++i) x[i] *= indicator[i];
    return x;
}

struct CovariateTests {
    NestedFits marker;
    NestedFits interactions;
    NestedFits both;
    bool has_slope;  // the marker adds a direction to the interactions
    int dependent;   // interaction and slope columns that add none
};

// All four models hold the mean and the indicators, so these are taken out of every column first;
// `y` is the trait's residuals on them. A column that adds no direction is left out, and the
// degrees of freedom count the directions, so that a design with such columns gives what it gives
// without them.
CovariateTests fit_covariate_models(const RegressionWork& work, const CentredScores& marker,
                                    const Array<double>& y) {
    const Array<double> x = residuals_on(work.base, marker.x);
    Basis marker_alone;
    const int alone = extend_basis(marker_alone, x, full_length(work));

    // The interactions must enter before the slope, because rss_without_marker is taken between
    // the two and M is tested by what it adds to them.
    Basis terms;
    for (const Array<double>& indicator : work.indicators) {
        extend_basis(terms, residuals_on(work.base, interaction_column(marker.x, indicator)),
                     full_length(work));
    }
    const double rss_without_marker = rss_on(terms, y);
    const bool has_slope = extend_basis(terms, x, full_length(work));
    const double rss = rss_on(terms, y);

    const int added = terms.columns.size();
    const int residual_df = y.size() - (work.base.columns.size() + added);
    // Two indicators give at most three columns. If each adds a direction, added is 3 and alone is
    // 1: the interactions have 2 degrees of freedom, both together 3, and dependent is 0. If one
    // interaction adds none, these become 1, 2 and 1.
    return {.marker = {rss_without_marker, rss, has_slope, residual_df},
            .interactions = {rss_on(marker_alone, y), rss, added - alone, residual_df},
            .both = {dot_product(y, y), rss, added, residual_df},
            .has_slope = has_slope,
            .dependent = work.indicators.size() + 1 - added};
}

}  // namespace

MarkerScan<SimpleResult> simple_regression_scan(const RegressionWork& work,
                                                const StandardTrait& trait) {
    const int n = trait.y.size();
    const double syy = dot_product(trait.y, trait.y);
    MarkerScan<SimpleResult> scan;
    for (const CentredScores& marker : work.markers) {
        const LineFit fit = fit_line(work, marker, trait.y, syy);
        // Undoes the scaling of the standard trait. With sd = 2, n = 100 and a slope of 0.05, b1
        // is 2 * 10 * 0.05 = 1; a trait mean of 12 and a marker mean of 0.5 then give b0 = 11.5.
        const double b1 = trait.sd * (std::sqrt(n) * fit.slope);
        scan.results.push_back({.b0 = trait.mean - b1 * marker.mean,
                                .b1 = b1,
                                .lr = lr_of_rss_ratio(rss_ratio(fit.test), n),
                                .f = f_statistic(fit.test),
                                .p = f_probability(fit.test),
                                .lacks_variance = !fit.has_slope});
        // A marker can count twice, once for each reason.
        if (!fit.has_slope) ++scan.trouble;
        if (leaves_no_residual(fit.test)) ++scan.trouble;
    }
    return scan;
}

MarkerScan<CovariateResult> covariate_regression_scan(const RegressionWork& work,
                                                      const StandardTrait& trait) {
    const Array<double> y = residuals_on(work.base, trait.y);
    MarkerScan<CovariateResult> scan;
    for (const CentredScores& marker : work.markers) {
        const CovariateTests tests = fit_covariate_models(work, marker, y);
        scan.results.push_back({.p_mmf = f_probability(tests.both),
                                .p_mf = f_probability(tests.interactions),
                                .lr_m = lr_of_rss_ratio(rss_ratio(tests.marker), y.size()),
                                .p_m = f_probability(tests.marker),
                                .lacks_slope = !tests.has_slope && varies(work, marker),
                                .dependent_columns = tests.dependent});
        if (scan.results.back().lacks_slope) ++scan.trouble;
        // The three tests share rss_large and residual_df, so one of them answers for all.
        if (leaves_no_residual(tests.marker)) ++scan.trouble;
    }
    return scan;
}

std::vector<double> marker_rss_ratios(const RegressionWork& work, const StandardTrait& trait) {
    const Array<double> y = residuals_on(work.base, trait.y);
    const double syy = dot_product(y, y);
    std::vector<double> ratios;
    for (const CentredScores& marker : work.markers) {
        // Without indicators there are no interactions to fit, so the single slope suffices.
        ratios.push_back(rss_ratio(work.indicators.empty()
                                       ? fit_line(work, marker, y, syy).test
                                       : fit_covariate_models(work, marker, y).marker));
    }
    return ratios;
}

// Equal fits have ratio 1 and give 0; a ratio of 1.1 with n = 100 gives about 9.53.
double lr_of_rss_ratio(double ratio, int n) {
    return n * std::log(ratio);
}

}  // namespace vintara
