#include "genetics/window.h"

#include "genetics/map_function.h"

namespace vintara {

Window window_around(const MarkerNode& node, double width_centimorgans) {
    const double width =
        morgans_per_centimorgan * (width_centimorgans > 0.0 ? width_centimorgans : 10.0);
    return {node.chrom, node.position - width, node.position + node.length + width};
}

bool is_outside(const Window& window, int chrom, double position) {
    // On an evenly spaced map markers lie exactly on the edge; rounding must not decide their side.
    constexpr double rounding = 1e-9;
    return chrom != window.chrom || position < window.low - rounding ||
           position > window.high + rounding;
}

}  // namespace vintara
