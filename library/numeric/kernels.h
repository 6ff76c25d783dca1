// The few loops in which the analyses spend their time. They are compiled for several instruction
// sets, of which the processor's best is picked at start-up, so their results may differ between
// machines by rounding. Vectors handed to one call have the same length.
#pragma once

#include <array>
#include <cstdint>
#include <span>

namespace vintara {

double dot_product(std::span<const double> x, std::span<const double> y);

// -1 for an empty vector.
double sum_vector(std::span<const double> x);

// y += a x
void add_scaled_vector(double a, std::span<const double> x, std::span<double> y);

// A column of few distinct coefficients, such as 1 and -0.5, is exact in single precision, and a
// design of such columns takes half the cache.
void add_scaled_column(double a, std::span<const float> x, std::span<double> y);

// x[i] = values[the two bits of codes[i] from bit `shift` on], which must not be 3.
void decode_column(std::span<const std::uint64_t> codes, int shift, std::array<float, 3> values,
                   std::span<float> x);

// The two sums of a weighted least-squares fit of y on x.
struct WeightedSums {
    double wxx = 0.0;
    double wxy = 0.0;
};

// One pass of a fit that takes its columns in turn: y += a last_x, and then the sums for x.
WeightedSums next_weighted_sums(double a, std::span<const float> last_x, std::span<const double> w,
                                std::span<const float> x, std::span<double> y);

// The sum of w[i] y[i]^2.
double weighted_squares(std::span<const double> w, std::span<const double> y);

// Scales each group of weights to a sum of 1, and writes what it summed to. Group j reaches from
// first[j] to before first[j + 1].
void normalise_groups(std::span<const std::size_t> first, std::span<double> weights,
                      std::span<double> sums);

// weights[i] = priors[i] exp(scale residuals[i]^2), for a negative scale. An exponent below -700
// gives 0.
void normal_weights(std::span<const double> priors, std::span<const double> residuals, double scale,
                    std::span<double> weights);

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
