/*
 * Checks that a window of size zero still reaches one marker beyond either flank of the tested
 * interval.
 */
#include "genetics/window.h"

#include "support/files.h"
#include "support/simulated_cross.h"

namespace vintara::test {
namespace {

TEST(Window, AMarkerOnItsEdgeIsInsideAllAlongTheChromosome) {
    const MarkerList list =
        build_marker_list(simulate_cross({.chromosomes = 1, .markers = 30}).map);
    for (const MarkerNode& tested : std::span(list).first(29)) {
        for (const MarkerNode& other : list) {
            // For marker 5, markers 4 to 7 are inside; 4 and 7 lie exactly on the edges.
            const bool is_far =
                other.marker < tested.marker - 1 || other.marker > tested.marker + 2;
            EXPECT_EQ(is_outside(window_around(tested, 0.0), 1, other.position), is_far);
        }
    }
}

}  // namespace
}  // namespace vintara::test
