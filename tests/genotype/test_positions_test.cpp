#include "genotype/test_positions.h"

#include "support/files.h"

namespace vintara::test {
namespace {

TEST(TestPositions, StartJustRightOfTheMarkerAndStopBeforeTheNext) {
    const std::vector<double> offsets = test_offsets(0.05, 0.02);
    ASSERT_EQ(offsets.size(), 3u);
    EXPECT_NEAR(offsets[2], 0.0401, 1e-15);
    EXPECT_TRUE(test_offsets(0.0001, 0.02).empty());
    EXPECT_EQ(test_offsets(MarkerNode{.length = 0.05}, 2.0), offsets);
    EXPECT_TRUE(contains(failure_of([] { require_usable_walk(1e-20); }), "too small to advance"));
}

}  // namespace
}  // namespace vintara::test
