// The effects of one QTL on one trait, as the ECM fits estimate them. A cross is given by its
// effective code, and the classes are those of ClassPriors.
#pragma once

#include "genetics/cross.h"

namespace vintara {

// The effects that a fit gives the QTL. In a cross of two genotypes all three mean `additive`.
enum class Hypothesis { additive = 1, dominance = 2, both = 3 };

struct Effects {
    double additive = 0.0;
    double dominance = 0.0;
};

// Relative to the base class. `second` is that of the heterozygote in a cross of three genotypes.
struct ClassMeans {
    double first = 0.0;
    double second = 0.0;
};

// QQ, Qq and qq have the means 2a, a + d and 0; two classes have a and 0.
ClassMeans class_means(CrossCode cross, Effects effects);

// Over the individuals: the posteriors of one class, and their products with the trait less its
// fitted background.
struct ClassSums {
    double S = 0.0;
    double Q = 0.0;
};

// Sets the effects of the hypothesis to those that fit the sums best; any other must be 0. False
// when one rests on an empty class, and then that one keeps its value.
bool maximise_effects(CrossCode cross, Hypothesis hypothesis, ClassSums first, ClassSums second,
                      Effects& effects);

// The additive effect to report, from the fitted mean of the first class.
double reported_additive_effect(CrossCode cross, double fitted);

}  // namespace vintara
