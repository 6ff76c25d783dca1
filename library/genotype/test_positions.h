// The positions at which the genome scans test for a QTL.
#pragma once

#include <functional>
#include <span>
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

// Tells of each chromosome among the nodes that has no test position, so that no scan can see a QTL
// on it: the last marker of a chromosome starts no interval, and a chromosome of one marker, or of
// markers all at one place, has none without a flanking stretch. `has_test_position` says whether
// the scan tests in the node's interval; by default it is whether test_offsets finds a position.
void note_unreached_chromosomes(std::span<const MarkerNode> nodes, double walk_centimorgans);
void note_unreached_chromosomes(std::span<const MarkerNode> nodes,
                                const std::function<bool(const MarkerNode&)>& has_test_position);

// Goes through the test positions of the node's interval. At each it fills `priors` for the sample
// and calls `visit` with its offset.
void walk_test_positions(const GenotypeModel& model, const Sample& sample, const MarkerNode& node,
                         double walk_centimorgans, ClassPriors& priors,
                         const std::function<void(double offset)>& visit);

}  // namespace vintara
