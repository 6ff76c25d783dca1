#pragma once

#include "frame/run.h"
#include "genetics/qtl_model.h"

namespace vintara {

// Adds the marker nearest to each QTL to the stepwise results file, one section per trait, where
// Emtoran's model 8 finds its background markers.
void write_nearest_markers(const Run& run, const GeneticMap& map, const QtlModel& model);

}  // namespace vintara
