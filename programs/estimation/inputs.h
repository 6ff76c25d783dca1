// What Sardeen reads before it writes anything.
#pragma once

#include <vector>

#include "estimation/peaks.h"

namespace vintara {

struct Inputs {
    GeneticMap map;             // with the number and the names of the traits
    std::vector<emnode> nodes;  // of the chosen model, by trait and chromosome
};

// The data set gives the record its cross, sample size and number of traits; where it cannot, they
// stay as they were. A results file that cannot be opened gives no nodes.
Inputs read_inputs(ParamRecord& params);

}  // namespace vintara
