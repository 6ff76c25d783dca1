// What follows from a model: breeding values, variance components and residuals.
#pragma once

#include <vector>

#include "base/array.h"
#include "multiple_interval/fit.h"

namespace vintara {

// By individual of the sample: the mean of the fit plus the expected genotypic value.
struct BreedingValues {
    std::vector<double> bv_posterior;  // given its markers and its trait value
    std::vector<double> bv_prior;      // given its markers alone
};

struct VarianceComponents {
    double phenotypic = 0.0;
    double genetic = 0.0;  // the sum of all covariances
    // [1..k][1..k], symmetric: between the contributions of two terms, under the posteriors.
    Matrix<double> covariances;
};

// For both, the last fit must be of this model.
BreedingValues compute_breeding_values(const MimModel& model, const MimWork& work);
VarianceComponents variance_components(const MimModel& model, const MimWork& work);

// Takes from each value the genotypic value that the markers predict with the model's effects as
// they stand, which leaves the mean in the residuals. Without terms it takes the mean.
void replace_traits_by_residuals(const MimModel& model, MimWork& work, Individuals& individuals);

}  // namespace vintara
