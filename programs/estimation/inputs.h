// What Sardeen reads before it writes anything.
#pragma once

#include <string>
#include <vector>

#include "estimation/peaks.h"
#include "frame/interval_files.h"
#include "genetics/individual.h"

namespace vintara {

struct Inputs {
    GeneticMap map;                  // with the number and the names of the traits
    std::vector<emnode> nodes;       // of the chosen model, by trait and chromosome
    std::vector<SectionHead> scans;  // those of the nodes' sections
    Individuals individuals;         // for the spread of each trait; none without a data set
    std::string no_scan;             // why there are no nodes, where no notice has told yet
};

// The rows of the trait's curves, chromosome by chromosome: the scan of it that the run cuts.
std::vector<ResultRow> scan_of_trait(const Inputs& inputs, int trait);

// The data set gives the record its cross, sample size and number of traits; where it cannot, they
// stay as they were. A results file that is not there, or cannot be opened, gives no nodes.
Inputs read_inputs(ParamRecord& params);

}  // namespace vintara
