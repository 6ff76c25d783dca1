/*
 * Checks at which distances from a marker a scan tests for a QTL, and that chromosomes left
 * without such a position are reported in one notice however often they are met.
 */
#include "genotype/test_positions.h"

#include "support/files.h"

namespace vintara::test {
namespace {

TEST(TestPositions, StartJustRightOfTheMarkerAndStopBeforeTheNext) {
    // From 0.0001 in steps of 0.02 come 0.0001, 0.0201 and 0.0401; the next, 0.0601, lies beyond
    // 0.05. An interval of length 0.0001 has none, since its first position would fall on the next
    // marker.
    const std::vector<double> offsets = test_offsets(0.05, 0.02);
    ASSERT_EQ(offsets.size(), 3u);
    EXPECT_NEAR(offsets[2], 0.0401, 1e-15);
    EXPECT_TRUE(test_offsets(0.0001, 0.02).empty());
    // This overload takes the step in centimorgans, so 2.0 is the 0.02 above.
    EXPECT_EQ(test_offsets(MarkerNode{.length = 0.05}, 2.0), offsets);
    EXPECT_TRUE(contains(failure_of([] { require_usable_walk(1e-20); }), "too small to advance"));
}

TEST(TestPositions, AChromosomeWithoutOneIsToldOnce) {
    // Chromosome 2 has one marker, 3 two at one place; 4 has one marker and a flanking stretch.
    const MarkerList list = {{.chrom = 1, .marker = 1, .length = 0.1},
                             {.chrom = 1, .marker = 2, .length = 0.0},
                             {.chrom = 2, .marker = 1, .length = 0.0},
                             {.chrom = 3, .marker = 1, .length = 0.0},
                             {.chrom = 3, .marker = 2, .length = 0.0},
                             {.chrom = 4, .marker = left_flank, .length = 0.05},
                             {.chrom = 4, .marker = 1, .length = 0.05}};
    const std::string kind =
        "chromosomes without a test position, where no scan sees a QTL; a flanking stretch (-t in "
        "the map) gives them some: ";
    EXPECT_EQ(notices_of([&] {
                  note_unreached_chromosomes(list, 2.0);
                  note_unreached_chromosomes(list, 2.0);  // as for a second trait
              }),
              kind + "2 (chromosome 2, of one marker)\n");
    EXPECT_EQ(notices_of([&] {
                  // Here the predicate decides, not the lengths: it accepts chromosome 3, though
                  // its markers coincide, and rejects chromosome 4.
                  note_unreached_chromosomes(std::span(list).subspan(3),
                                             [](const MarkerNode& n) { return n.chrom != 4; });
              }),
              kind + "1 (chromosome 4, of one marker)\n");
    EXPECT_EQ(notices_of([&] { note_unreached_chromosomes(std::span(list).first(2), 2.0); }), "");
}

}  // namespace
}  // namespace vintara::test
