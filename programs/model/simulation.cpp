/*
 * Draws a random genetic model trait by trait. For one trait, the QTL are placed one after another
 * in a shrinking list of free intervals and get their effects at once; the interactions come last,
 * because they depend on the dominance effects already drawn. The functions share the state of the
 * random number generator, so even a draw whose result is discarded shifts everything after it.
 */
#include "model/simulation.h"

#include <cmath>
#include <cstdlib>

#include "genetics/map_function.h"
#include "numeric/random.h"
#include "numeric/special_functions.h"

namespace vintara {
namespace {

// ---- Effects ----

double gamma_deviate(double shape) {
    // The shape must be positive. The second method divides by 1 - shape, which stays well away
    // from zero here because the shape is at most 0.25.
    if (shape > 0.25) return gamgbh(shape);
    return gamnl1(shape, 1.0 / shape, -1.0 / (1.0 - shape), GAMMP(shape, 1.0));
}

// x / (x + y) of two gamma deviates, in a form that does not overflow.
double beta_deviate(double beta1, double beta2) {
    // The two draws are separate statements because C++ leaves the order of calls within one
    // expression open. With x = 1 and y = 3 the result is 0.25.
    const double x = gamma_deviate(beta1);
    const double y = gamma_deviate(beta2);
    if (x > 0.0) return 1.0 / (1.0 + y / x);
    if (y > 0.0) return 0.0;
    // Under very small shapes both underflow. One then dwarfs the other, with odds beta1 : beta2.
    return uniform_deviate() < beta1 / (beta1 + beta2) ? 1.0 : 0.0;
}

// Below -10 the effect is constant, from -10 to 0 half-normal, and above 0 gamma. Zero itself
// falls to the half-normal, as a gamma shape must be positive.
AdditiveKind additive_kind(double beta) {
    if (beta < -10.0) return AdditiveKind::constant;
    return beta > 0.0 ? AdditiveKind::gamma : AdditiveKind::half_normal;
}

// An interaction through a QTL's dominance needs that QTL to have some.
bool can_interact(const QtlRecord& first, const QtlRecord& second, Interaction type) {
    // The first letter of the kind belongs to the first QTL and the second letter to the second,
    // so DA asks for dominance in the first only.
    const bool needs_first = type == Interaction::DA || type == Interaction::DD;
    const bool needs_second = type == Interaction::AD || type == Interaction::DD;
    return (!needs_first || first.dominance != 0.0) && (!needs_second || second.dominance != 0.0);
}

void draw_epistasis(const ParamRecord& params, int trait, QtlModel& model) {
    const std::span<const QtlRecord> qtls = qtls_of_trait(model, trait);
    const int k = model.qtl_per_trait[trait];
    for (int l = 1; l < k; ++l) {
        for (int m = l + 1; m <= k; ++m) {
            for (const Interaction type : all_interactions) {
                // The deviate is drawn before the pair is judged, so a kind that cannot interact
                // still uses one draw. With a proportion of 0 the draws are made too, but none is
                // below it.
                const bool is_drawn = uniform_deviate() < params.epistasis_proportion;
                if (!is_drawn || !can_interact(qtls[l - 1], qtls[m - 1], type)) continue;
                const double effect =
                    draw_dominance_effect(params.beta1, params.beta2, DominanceKind::random);
                set_epistatic_effect(model, trait, l, m, type, effect);
            }
        }
    }
}

// ---- Positions ----

struct Place {
    MarkerNode interval;
    double offset = 0.0;  // Morgans from its left end
};

// Longer intervals are chosen in proportion to their length. With lengths 0.1 and 0.3 and a target
// of 0.25, the first interval is passed and the place is 0.15 into the second. The list must not
// be empty.
Place draw_place(const MarkerList& list) {
    double total = 0.0;
    for (const MarkerNode& node : list) total += node.length;
    const double target = uniform_deviate() * total;

    double start = 0.0;
    auto node = list.begin();
    // The walk stops at the last interval in any case, so rounding in the sums cannot carry it
    // past the end.
    for (; node + 1 != list.end() && start + node->length < target; ++node) start += node->length;
    return {*node, target - start};
}

// Beyond the outermost markers there is no marker to be linked to.
void unlink_chromosome_ends(QtlRecord& qtl, const GeneticMap& map) {
    if (qtl.marker == left_flank) qtl.r_left = unlinked_fraction;
    if (qtl.marker == map.chrom_markers[qtl.chrom]) qtl.r_right = unlinked_fraction;
}

void remove_with_neighbours(MarkerList& list, const MarkerNode& chosen) {
    std::erase_if(list, [&chosen](const MarkerNode& node) {
        return node.chrom == chosen.chrom && std::abs(node.marker - chosen.marker) <= 1;
    });
    // When nothing is left, the chosen interval goes back, so a trait with more QTL than the map
    // has room for puts several in one interval.
    if (list.empty()) list.push_back(chosen);
}

Array<int> draw_qtl_counts(int traits, int qnum) {
    // A single trait uses no draw. For several, a deviate of 0.7 with qnum = 5 gives 3.5, cut to
    // 3, plus 1, so 4 QTL.
    if (traits == 1) return {qnum};
    Array<int> counts = ivector(1, traits);
    for (int& count : counts) count = static_cast<int>(uniform_deviate() * qnum) + 1;
    return counts;
}

}  // namespace

double draw_additive_effect(double beta, AdditiveKind kind) {
    constexpr double scale = 0.25;
    switch (kind) {
        case AdditiveKind::constant: return scale;
        case AdditiveKind::half_normal: return scale * std::abs(normal_deviate());
        default: return scale * gamma_deviate(beta);
    }
}

double draw_dominance_effect(double beta1, double beta2, DominanceKind kind) {
    switch (kind) {
        case DominanceKind::none: return 0.0;
        case DominanceKind::of_A: return 1.0;
        case DominanceKind::of_a: return -1.0;
        // The beta deviate in 0..1 is stretched to -1..1: 0.25 becomes -0.5. A value of dom
        // outside the enumeration also ends up here.
        default: return 2.0 * beta_deviate(beta1, beta2) - 1.0;
    }
}

void place_qtl_in_interval(MarkerList& list, QtlRecord& qtl, const GeneticMap& map,
                           const ParamRecord& params) {
    const Place place = draw_place(list);
    qtl.additive = draw_additive_effect(params.beta, additive_kind(params.beta));
    qtl.dominance =
        draw_dominance_effect(params.beta1, params.beta2, static_cast<DominanceKind>(params.dom));
    // This sets the recombination fractions on both sides, so unlinking the chromosome ends has to
    // follow it.
    set_qtl_position(qtl, place.interval, place.offset);
    if (map.tail > 0.0) unlink_chromosome_ends(qtl, map);
    remove_with_neighbours(list, place.interval);
}

QtlModel simulate_model(const ParamRecord& params, const GeneticMap& map) {
    QtlModel model = alloc_qtl_records(draw_qtl_counts(params.traits, params.qnum));
    for (int trait = 1; trait <= params.traits; ++trait) {
        // The list starts afresh for each trait, so QTL of different traits may share an interval.
        MarkerList free_intervals = build_marker_list(map);
        for (QtlRecord& qtl : qtls_of_trait(model, trait)) {
            place_qtl_in_interval(free_intervals, qtl, map, params);
        }
        draw_epistasis(params, trait, model);
    }
    return model;
}

}  // namespace vintara
