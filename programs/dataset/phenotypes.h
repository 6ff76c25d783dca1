// From QTL genotypes to trait values.
#pragma once

#include "genetics/individual.h"
#include "genetics/qtl_model.h"

namespace vintara {

// How the variance of the normal noise is chosen.
struct Environment {
    double variance = -1.0;     // used when it is positive
    double heritability = 0.5;  // otherwise; 0 gives a variance of 1
};

// [1..ntraits], from the individual's QTL genotypes. With the scores x = 1, 0, -1 and
// z = -1/2, 1/2, -1/2 for AA, Aa, aa,
//   G = sum_j (a_j x_j + d_j z_j)
//     + sum_{j<l} (AA_jl x_j x_l + AD_jl x_j z_l + DA_jl z_j x_l + DD_jl z_j z_l).
Array<double> compute_genetic_values(const QtlModel& model, const Individual& individual);

// Of the genetic values, with divisor n - 1; 0 for a single individual.
double genetic_variance(const Individuals& individuals, int trait);

// Sets the genetic values, and the trait values to them plus noise. A heritability refers to the
// genetic variance among these individuals.
void assign_phenotypes(const QtlModel& model, const Environment& environment,
                       Individuals& individuals);

}  // namespace vintara
