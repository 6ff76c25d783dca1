
#include "genetics/window.h"
#include "genotype/test_positions.h"
#include "support/files.h"
#include "support/simulated_cross.h"

namespace vintara::test {
namespace {

TEST(Scan, PositionsStartJustRightOfTheMarkerAndStopBeforeTheNext) {
    const std::vector<double> offsets = test_offsets(0.05, 0.02);
    ASSERT_EQ(offsets.size(), 3u);
    EXPECT_NEAR(offsets[2], 0.0401, 1e-15);
    EXPECT_TRUE(test_offsets(0.0001, 0.02).empty());
    EXPECT_TRUE(contains(failure_of([] { require_usable_walk(1e-20); }), "too small to advance"));
}

TEST(Scan, AMarkerOnTheEdgeOfTheWindowIsInsideAllAlongTheChromosome) {
    const MarkerList list =
        build_marker_list(simulate_cross({.chromosomes = 1, .markers = 30}).map);
    for (const MarkerNode& tested : std::span(list).first(29)) {
        for (const MarkerNode& other : list) {
            const bool is_far =
                other.marker < tested.marker - 1 || other.marker > tested.marker + 2;
            EXPECT_EQ(is_outside(window_around(tested, 0.0), 1, other.position), is_far);
        }
    }
}

}  // namespace
}  // namespace vintara::test
