// The window that keeps background loci away from the tested interval.
#pragma once

#include "genetics/marker_list.h"

namespace vintara {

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

}  // namespace vintara
