/*
 * Turns the class sums of an E-step into QTL effects, and effects into class means; dominance has
 * a part only in a selfed cross.
 */
#include "genotype/effects.h"

namespace vintara {

ClassMeans class_means(CrossCode cross, Effects effects) {
    if (cross != CrossCode::selfed) return {effects.additive};
    return {2.0 * effects.additive, effects.additive + effects.dominance};
}

bool maximise_effects(CrossCode cross, Hypothesis hypothesis, ClassSums first, ClassSums second,
                      Effects& effects) {
    const auto estimate = [](double& effect, double numerator, double weight) {
        if (weight != 0.0) effect = numerator / weight;
        return weight != 0.0;
    };
    auto& [a, d] = effects;
    if (cross != CrossCode::selfed) return estimate(a, first.Q, first.S);
    if (hypothesis == Hypothesis::additive) {
        // Least squares for the means 2a and a, with d at 0.
        return estimate(a, 2.0 * first.Q + second.Q, 4.0 * first.S + second.S);
    }
    // The additive effect comes first because d is measured from it. Sums Q = 6, S = 3 and Q =
    // 4.5, S = 3 give a = 6 / 6 = 1 and d = (4.5 - 3) / 3 = 0.5.
    const bool has_a = hypothesis == Hypothesis::dominance || estimate(a, first.Q, 2.0 * first.S);
    return estimate(d, second.Q - a * second.S, second.S) && has_a;
}

double reported_additive_effect(CrossCode cross, double fitted) {
    // The first class is qq in this backcross, which turns the sign. In an inbred cross the fitted
    // mean is the whole distance from qq to QQ, twice the effect.
    if (cross == CrossCode::backcross_p2) return -fitted;
    return cross == CrossCode::inbred ? 0.5 * fitted : fitted;
}

}  // namespace vintara
