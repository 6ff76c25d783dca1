// Random variates. A run is reproducible from its seed, so the order of the draws is part of the
// behaviour of every routine here and of every caller.
#pragma once

#include <cstdint>

#include "base/array.h"

namespace vintara {

// The states of the two streams of the generator s' = 16807 s mod (2^31 - 1).
extern std::int32_t uniform_state;
extern std::int32_t uniform_vector_state;

// Starts both streams as every run does; `seed` is 0 or more.
void seed_random_streams(long seed);

// The next deviate of the first stream, in (0, 1). A negative argument first restarts the stream
// from its absolute value.
double uniform_deviate(long seed = 0);

// |n| + 1 deviates of the second stream, at the indices 0..|n|. A negative n first restarts the
// stream from the next deviate of the first.
Array<double> uniform_deviate_vector(int n);

// Permutes v[lb..ub]. The permutation is a single cycle: no element keeps its place.
void shuffle_int_vector(Array<int>& v, int lb, int ub);

// Standard normal, by the polar method. Every second call draws nothing.
double normal_deviate();

// Gamma deviate of shape beta > 0.25, after Cheng and Feast (1980).
double gamgbh(double beta);

// Gamma deviate of shape beta in (0, 1), with e_low = 1 / beta, e_high = -1 / (1 - beta) and p_low
// the probability of a value below 1.
double gamnl1(double beta, double e_low, double e_high, double p_low);

}  // namespace vintara
