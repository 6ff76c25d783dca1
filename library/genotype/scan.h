// What the genome scans have in common: their test positions, the window that keeps background
// loci away from the tested interval, and the rules of the ECM iteration.
#pragma once

#include <functional>
#include <vector>

#include "genetics/cross.h"
#include "genetics/marker_list.h"
#include "genetics/qtl_model.h"
#include "genotype/probabilities.h"

namespace vintara {

// Refuses a walking speed too small to get anywhere.
void require_usable_walk(double walk_centimorgans);

// The test positions of an interval, as distances from its left end in the unit of the arguments.
// They start 0.0001 units in, so that none falls on a marker.
std::vector<double> test_offsets(double length, double walk);

// Goes through the test positions of the node's interval. At each it fills `priors` for the sample
// and calls `visit` with the distance in Morgans from the interval's left end.
void walk_test_positions(const GenotypeModel& model, const Sample& sample, const MarkerNode& node,
                         double walk_centimorgans, ClassPriors& priors,
                         const std::function<void(double offset)>& visit);

// Positions in Morgans from the chromosome's first node.
struct Window {
    int chrom = 0;
    double low = 0.0;
    double high = 0.0;
};

// The node's interval, widened on both sides. A width of 0 means 10 cM.
Window window_around(const MarkerNode& node, double width_centimorgans);

// A locus on the window's edge is inside.
bool is_outside(const Window& window, int chrom, double position);

// place_qtl_on_markers for QTL that are to serve as background. The file from which they came is
// refused when one of them has no position on the map.
void place_background_qtls(const QtlModel& model, int whichtrait, const std::string& path,
                           MarkerList& list);

// The console line that names a background QTL at verbosity 2.
void show_background_qtl(const QtlRecord& qtl);

// Written for a position whose fit failed.
inline constexpr double failed_ratio = -666.0;
inline constexpr double failed_effect = 666.0;

// Whether the ECM iteration stops after the pass that follows `e_steps` E-steps.
bool ecm_has_ended(int e_steps, double old_loglik, double new_loglik);

// The console message of a failed fit.
void report_failed_fit();

// The additive effect to report, from the fitted mean of the first class of ClassPriors.
double reported_additive_effect(CrossCode effective_cross, double fitted);

}  // namespace vintara
