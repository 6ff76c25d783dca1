// The positions at which the genome scans test for a QTL.
#pragma once

#include <functional>
#include <vector>

#include "genetics/marker_list.h"
#include "genotype/probabilities.h"

namespace vintara {

// Refuses a walking speed too small to get anywhere.
void require_usable_walk(double walk_centimorgans);

// The test positions of an interval, as distances from its left end in the unit of the arguments.
// They start 0.0001 units in, so that none falls on a marker.
std::vector<double> test_offsets(double length, double walk);

// Those of the node's interval, in Morgans from its left end, for a walking speed in cM.
std::vector<double> test_offsets(const MarkerNode& node, double walk_centimorgans);

// Goes through the test positions of the node's interval. At each it fills `priors` for the sample
// and calls `visit` with its offset.
void walk_test_positions(const GenotypeModel& model, const Sample& sample, const MarkerNode& node,
                         double walk_centimorgans, ClassPriors& priors,
                         const std::function<void(double offset)>& visit);

}  // namespace vintara
