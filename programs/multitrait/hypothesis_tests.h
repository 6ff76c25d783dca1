// The likelihood-ratio tests that a hypothesis code asks for at one test position.
//
//   code        main fit   second fit
//   1, 10       H1
//   14          H1         H1 with an effect common to all traits
//   31          H3         H1
//   32          H3         H2
//   34          H3         H3 with effects common to all traits
//   any other   H3
#pragma once

#include <vector>

#include "multitrait/ecm.h"

namespace vintara {

// What rests on a fit that failed holds failed_ratio or failed_effect.
struct MultitraitRow {
    double main_to_null = 0.0;  // likelihood ratios
    double main_to_second = 0.0;
    double second_to_null = 0.0;
    Effects main;
    Effects second;
};

struct PositionResults {
    Array<MultitraitRow> rows;      // [0..p]
    std::vector<Trouble> troubles;  // one for each fit that was tried and failed
    int failed_fits = 0;            // with those that a failed null model made pointless
};

PositionResults test_hypotheses(const NullModel& null, const ClassPriors& priors,
                                const CrossType& cross, int hypothesis);

}  // namespace vintara
