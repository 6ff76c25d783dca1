// The few loops in which the analyses spend their time. They are compiled for several instruction
// sets, of which the processor's best is picked at start-up, so their results may differ between
// machines by rounding. Vectors handed to one call have the same length.
#pragma once

#include <span>

namespace vintara {

double dot_product(std::span<const double> x, std::span<const double> y);

// -1 for an empty vector.
double sum_vector(std::span<const double> x);

// y += a x
void add_scaled_vector(double a, std::span<const double> x, std::span<double> y);

// x[i] = exp(x[i]) for x[i] <= 700. Arguments below -700 give 0.
void exponentiate(std::span<double> x);

// The sum of ln x[i]; it is not finite when an x[i] is not positive and finite.
double sum_of_logs(std::span<const double> x);

// One genotype class of a normal mixture, compared with the base class. For individual i the
// logarithm of the ratio of their densities is slope * score[i] + offset: for one trait with
// variance v and class mean m, the score is the residual, the slope m / v, the offset -m^2 / 2v.
struct MixtureClass {
    std::span<const double> prior;
    std::span<const double> score;
    double slope = 0.0;
    double offset = 0.0;
    std::span<double> posterior;  // written
};

struct MixtureLikelihood {
    // The sum over the individuals of ln(base prior + sum over the classes of prior * ratio).
    double log_ratio = 0.0;
    // False when an individual has no class with a positive prior. That individual adds nothing
    // to log_ratio and gets posteriors of 0.
    bool is_possible = true;
};

// The E-step and the likelihood of a mixture of two or three classes, from the same exponentials.
// No effect is so strong that it overflows.
MixtureLikelihood mixture_posteriors(std::span<const double> base_prior, const MixtureClass& first);
MixtureLikelihood mixture_posteriors(std::span<const double> base_prior, const MixtureClass& first,
                                     const MixtureClass& second);

}  // namespace vintara
