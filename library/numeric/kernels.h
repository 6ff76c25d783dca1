// The few loops in which the analyses spend their time. They are compiled for several instruction
// sets, of which the processor's best is picked at start-up, so their results may differ between
// machines by rounding. Vectors handed to one call have the same length.
#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <vector>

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

// The M-step of a fit by one effect at a time, over the columns x_1..x_k of a design and the
// weights w of its rows. For u = 1..k in turn, with the effects before u already updated,
//     effect_u := sum w x_u (y - c - sum over v != u of effect_v x_v) / sum w x_u^2,
// and an effect whose denominator is 0 stays. On entry r = y - c - sum_v effect_v x_v for some
// constant c, such as the mean; on return r = y - sum_v effect_v x_v of the new effects. `room` is
// as long as r and is written over. There is at least one column.
//
// The sums of each effect are made in one pass with the change of r by the effect before it, and
// they agree with dot_product to rounding: reading a column of coefficients, the pass keeps as many
// partial sums as a register holds floats. The new r is computed anew, not by following each
// change, so that no rounding is carried from one M-step to the next.
struct EffectSweep {
    double weighted_residual_sum = 0.0;  // dot_product(w, r) of the new r
    int unchanged = 0;                   // effects whose denominator was 0
};
EffectSweep sweep_effects(std::span<const std::vector<Coefficient>> x, std::span<const double> w,
                          std::span<const double> y, std::span<double> effects, std::span<double> r,
                          std::span<double> room);

// x[i] = y[i] - x[i], and returns dot_product(w, x) of the new x.
double subtract_from(std::span<const double> y, std::span<const double> w, std::span<double> x);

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
