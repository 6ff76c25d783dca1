// Where the markers and the QTL of a simulation lie.
#pragma once

#include <string>
#include <vector>

#include "genetics/qtl_model.h"

namespace vintara {

// Positions are in Morgans from the chromosome's first node.
struct QtlSite {
    int trait = 0;
    int number = 0;  // among the QTL of that trait
    double position = 0.0;
};

struct Chromosome {
    double length = 0.0;
    Array<double> marker_positions;
    std::vector<QtlSite> qtls;
};

using Genome = Array<Chromosome>;

// Recombinant inbred lines are made in a single meiosis, on a map that is stretched to give the
// share of recombinants that their generations of inbreeding would.
void expand_map_for_ri(int generation, MarkerList& list, QtlModel& model);

// The QTL must lie on the map. One that the model puts beyond its interval sits at its end.
Genome mark_qtl_intervals(const QtlModel& model, const MarkerList& list);

}  // namespace vintara
