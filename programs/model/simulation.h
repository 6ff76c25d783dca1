// A random genetic model. A seed reproduces it, so the order of the draws must not change: the
// numbers of QTL; then for each trait the position, additive and dominance effect of every QTL,
// and after them the interactions of its pairs.
#pragma once

#include "frame/params.h"
#include "genetics/qtl_model.h"

namespace vintara {

enum class AdditiveKind { constant = 1, half_normal = 2, gamma = 3 };

// The values of the parameter dom.
enum class DominanceKind { none = 1, of_A = 2, of_a = 3, random = 4 };

// `beta` is the shape of the gamma distribution.
double draw_additive_effect(double beta, AdditiveKind kind);

// A random effect follows the beta distribution of the two shapes, stretched to [-1, 1].
double draw_dominance_effect(double beta1, double beta2, DominanceKind kind);

// Draws the position, uniformly over the intervals of the list, and the effects. The chosen
// interval and those next to it leave the list, which never becomes empty.
void place_qtl_in_interval(MarkerList& list, QtlRecord& qtl, const GeneticMap& map,
                           const ParamRecord& params);

// One trait has `qnum` QTL; each of several has from 1 to `qnum`.
QtlModel simulate_model(const ParamRecord& params, const GeneticMap& map);

}  // namespace vintara
