// Operations on vectors. Those that the analyses call in their inner loops are in kernels.h.
#pragma once

#include <span>

#include "numeric/kernels.h"

namespace vintara {

// |a| with the sign of b; a b of 0 counts as positive.
double transfer_sign(double a, double b);

// The place, counted from 1, of the first element of largest absolute value; 0 for none.
int index_of_max_abs(std::span<const double> x);

// -1 for an empty vector.
double sum_abs_vector(std::span<const double> x);

// Neither overflows nor underflows on the way.
double euclidean_norm(std::span<const double> x);

// y = x
void copy_vector(std::span<const double> x, std::span<double> y);

// x *= a, except that a factor of 0 leaves x as it is.
void scale_vector(double a, std::span<double> x);

void swap_vectors(std::span<double> x, std::span<double> y);

}  // namespace vintara
