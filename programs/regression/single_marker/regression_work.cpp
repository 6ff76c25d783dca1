/*
 * Prepares the columns that the single-marker fits share. Scores and indicators are first built
 * over all labelled individuals, then cut down to the rows that have a value of the trait. Scores
 * last for the whole run, indicators for one trait, and a work record for one pattern of missing
 * values.
 */
#include "regression/single_marker/regression_work.h"

#include "genetics/traits.h"
#include "numeric/kernels.h"

namespace vintara {
namespace {

// The row list counts from 0 and the columns from 1: rows {1, 4} give part[1] = column[1] and
// part[2] = column[4].
Array<double> on_rows(const Array<double>& column, const std::vector<int>& rows) {
    Array<double> part = dvector(1, static_cast<int>(rows.size()));
    for (int i = 1; i <= part.last(); ++i) part[i] = column[rows[i - 1]];
    return part;
}

CentredScores centred(Array<double> x) {
    // No rows give a mean of 0 instead of a division by zero.
    const double mean = x.empty() ? 0.0 : sum_vector(x) / x.size();
    for (double& score : x) score -= mean;
    // Taken after centring, so it is the sum of squares about the mean: 1, 2, 3 become -1, 0, 1
    // and give 2. A constant column gives 0.
    const double sxx = dot_product(x, x);
    return {std::move(x), mean, sxx};
}

}  // namespace

Predictors predictors_of(const Study& study) {
    const Sample labelled = labelled_individuals(study.map, study.individuals);
    Predictors predictors;
    for (const MarkerNode& node : study.list) {
        // A flank has no column, as one would shift all later markers against the map order.
        if (node.marker == left_flank) continue;
        predictors.scores.push_back(
            marker_scores(study.genotypes, labelled, node.chrom, node.marker));
    }
    return predictors;
}

void set_indicators(Predictors& predictors, const Study& study, int trait) {
    predictors.indicators =
        covariate_columns(study.map, labelled_individuals(study.map, study.individuals),
                          analysed_individuals(study.map, study.individuals, trait));
}

// The row numbers ascend, so two value vectors with the same gaps give equal lists and can share a
// work record.
std::vector<int> rows_with_value(const Array<double>& values) {
    std::vector<int> rows;
    for (int i = 1; i <= values.last(); ++i) {
        if (has_value(values[i])) rows.push_back(i);
    }
    return rows;
}

RegressionWork create_regression_work(const Predictors& predictors, const std::vector<int>& rows) {
    RegressionWork work{rows};
    for (const Array<double>& scores : predictors.scores) {
        // Centred after the selection, because the mean over these rows can differ from the mean
        // over all individuals.
        work.markers.push_back(centred(on_rows(scores, rows)));
    }
    // The mean's column goes in first, so that each indicator is judged against it and the
    // indicators before it.
    extend_basis(work.base, std::vector<double>(rows.size(), 1.0));
    for (const Array<double>& indicator : predictors.indicators) {
        work.indicators.push_back(on_rows(indicator, rows));
        extend_basis(work.base, work.indicators[work.indicators.last()]);
    }
    return work;
}

StandardTrait trait_on_rows(const Array<double>& values, const std::vector<int>& rows) {
    return standardise_trait(on_rows(values, rows));
}

}  // namespace vintara
