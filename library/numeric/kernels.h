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

// Design columns hold few distinct coefficients, such as halves, that single precision keeps
// exactly. Kept in floats they take half the memory, so that a fit's passes over them load less,
// and every product with them is the same as with the double.
using Coefficient = float;

// The same, for a column of coefficients.
void add_scaled_vector(double a, std::span<const Coefficient> x, std::span<double> y);

// x[i] = values[the two bits of codes[i] from bit `shift` on], which must not be 3. The values
// must be exact as a Coefficient.
void decode_column(std::span<const std::uint64_t> codes, int shift, std::array<double, 3> values,
                   std::span<Coefficient> x);

// The two sums of a weighted least-squares fit of y on x.
struct WeightedSums {
    double wxx = 0.0;
    double wxy = 0.0;
};

// The next kernels fuse passes over the same vectors. Each change of a vector is to the last bit
// what add_scaled_vector, or plain arithmetic, makes of it. Each sum is what dot_product gives for
// the same products: to the last bit, but to rounding where it reads a column of coefficients,
// since it keeps more partial sums than dot_product so as not to wait on one chain of additions.

// wxx = dot_product(w x, x) and wxy = dot_product(w x, y), with w x the products w[i] x[i].
WeightedSums weighted_sums(std::span<const double> w, std::span<const Coefficient> x,
                           std::span<const double> y);

// add_scaled_vector(a, last_x, y) and add_scaled_vector(b, last_x, z), and then the sums of
// weighted_sums(w, x, y), in one pass: for a fit that takes its columns in turn.
WeightedSums next_weighted_sums(double a, double b, std::span<const Coefficient> last_x,
                                std::span<const double> w, std::span<const Coefficient> x,
                                std::span<double> y, std::span<double> z);

// x[i] = y[i] - x[i], and returns dot_product(w, x) of the new x.
double subtract_from(std::span<const double> y, std::span<const double> w, std::span<double> x);

// The same for x = z after add_scaled_vector(a, x, z), which is left alone: v[i] = y[i] - (z[i] +
// a x[i]), and returns dot_product(w, v).
double subtract_from(double a, std::span<const Coefficient> x, std::span<const double> y,
                     std::span<const double> w, std::span<const double> z, std::span<double> v);

// x[i] -= mean, and returns dot_product(w x, x) of the new x.
double centre_and_weigh_squares(double mean, std::span<const double> w, std::span<double> x);

// x[i] = scale r[i]^2 less the largest of its group, for groups as in normalise_groups, none of
// them empty. Returns the sum of those largest values.
double exponents_below_largest(std::span<const std::size_t> first, double scale,
                               std::span<const double> r, std::span<double> x);

// Scales each group of weights to a sum of 1, dividing by the sum that std::accumulate gives, and
// writes that sum. Group j reaches from first[j] to before first[j + 1].
void normalise_groups(std::span<const std::size_t> first, std::span<double> weights,
                      std::span<double> sums);

// x[i] = weights[i] exp(x[i]) for x[i] <= 700. Exponents below -700 give 0.
void weigh_by_exponentials(std::span<const double> weights, std::span<double> x);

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
