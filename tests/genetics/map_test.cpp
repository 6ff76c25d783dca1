/*
 * Checks the conversion between map distance and recombination fraction, and the reading and
 * writing of map files. Distances in a file are turned into fractions by the map function it
 * names, and the marker list built from the map adds them up again as positions in Morgans.
 * Damaged files must be refused with the place and the reason, and doubtful ones read with a
 * notice. The map function and its parameter are globals that the conversions read.
 */
#include <algorithm>
#include <cmath>

#include "genetics/map_file.h"
#include "genetics/map_function.h"
#include "genetics/marker_list.h"
#include "support/files.h"

namespace vintara::test {
namespace {

using Map = InScratchFolder;

double fraction(double morgans) {
    return convert_map_distance(morgans, Conversion::morgans_to_fraction);
}

double morgans(double fraction) {
    return convert_map_distance(fraction, Conversion::fraction_to_morgans);
}

// Sets globals, so the choice stays in force for later conversions until something sets them
// again.
void use_function(int number, double parameter) {
    current_map_function = static_cast<MapFunction>(number);
    map_function_parameter = parameter;
}

TEST_F(Map, FunctionsReduceToTheKnownOnesAndInvertEachOther) {
    // For a fraction r, Haldane's distance is -0.5 ln(1 - 2r) and Kosambi's is 0.5 atanh(2r). With
    // r = 0.2 they are about 0.2554 and 0.2118 Morgans.
    const double haldane = -0.5 * std::log(0.6), kosambi = 0.5 * std::atanh(0.4);
    struct Case {
        int function;
        double parameter;
        double distance;  // of a fraction of 0.2
    };
    // The functions with a parameter are tested where they meet known ones: function 5 gives the
    // fraction itself at 0, Kosambi at 0.5 and Haldane at 1. Functions 6 and 8 approach Haldane as
    // the parameter grows, hence 1e9 and 1e6.
    const Case cases[] = {{1, 0, haldane}, {2, 0, kosambi},     {3, 0, 0.2},       {4, 0, 0.402078},
                          {5, 0, 0.2},     {5, 0.25, 0.201039}, {5, 0.5, kosambi}, {5, 1, haldane},
                          {6, 0.5, 0.2},   {6, 1e9, haldane},   {7, 0, kosambi},   {7, 1, haldane},
                          {8, 1, 0.2},     {8, 1e6, haldane},   {9, 0, haldane}};
    for (const auto& [function, parameter, distance] : cases) {
        use_function(function, parameter);
        EXPECT_NEAR(morgans(0.2), distance, 2e-5) << function << " with " << parameter;
        EXPECT_NEAR(fraction(distance), 0.2, 2e-5) << function << " with " << parameter;
        // A fraction of 0.5 means no linkage and has no finite distance, so a special value is
        // returned, as it is for a negative distance.
        EXPECT_EQ(morgans(0.5), no_distance);
        EXPECT_EQ(fraction(-0.1), negative_input);
    }
}

// The inverse of function 4 is searched for between 1e-5 and 0.5 - 1e-5. A distance of 1e-6 lies
// below that bracket and 50 Morgans above it, and each gives the end nearest to it.
TEST_F(Map, SearchesEndAtTheNearerEndOfTheirBracket) {
    use_function(4, 0);
    EXPECT_NEAR(fraction(1e-6), 1e-5, 1e-15);
    EXPECT_NEAR(fraction(50.0), 0.5 - 1e-5, 1e-15);
    use_function(6, -1.0);
    EXPECT_TRUE(std::isfinite(morgans(0.2)));
}

// Kosambi's function, flanking stretches, and chromosomes of two and three markers.
const std::string two_chromosomes = R"(-f 2
-u cM
-c 2
-m 2
-vm 0.7
-d 1
-vd 1
-t 5
-l 0 |  5  4
-l 1 |	10	20
-l 2 |  0 30
-l 3 |     6  0  padded, with 1 remark
-Number | 2 3
-b MarkerNames
2 1 c  2 2 d  2 3 e
1 1 a  1 2 b
-e MarkerNames
-b ChromosomeNames
1 X  2 Y)";

// A column of the table is a chromosome and a row an interval, with row 0 for the left flanks. Row
// 3 holds a single distance, as chromosome 1 has only two markers and ended its flank in row 2.
void expect_two_chromosomes(const GeneticMap& map) {
    EXPECT_EQ(map.chrom_markers, (Array<int>{2, 3}));
    // The 20 cM between the first two markers are stored as a fraction under Kosambi: 0.5 tanh(2 *
    // 0.2).
    EXPECT_NEAR(map.intervals[2][1], 0.5 * std::tanh(0.4), 1e-15);
    // The mean is taken over 10, 20, 30 and the right flank of 6, giving 66 / 4 = 16.5. The left
    // flanks and the flank of 0 do not enter. The squared deviations sum to 347, divided by one
    // less than the four distances.
    EXPECT_NEAR(map.dist, 16.5, 1e-9);
    EXPECT_NEAR(map.vdist, std::sqrt(347.0 / 3), 1e-9);
    EXPECT_EQ(marker_name(map, 1, 2) + marker_name(map, 2, 1) + map.chrom_names[2], "bcY");

    const MarkerList list = build_marker_list(map);
    // There is a node for each marker and one for a left flank, and positions start at 0 on each
    // chromosome. On the second they run 0, 0.04, 0.04 + 0.20 and 0.24 + 0.30.
    const double positions[] = {0.0, 0.05, 0.15, 0.0, 0.04, 0.24, 0.54};
    ASSERT_EQ(list.size(), std::size(positions));
    for (std::size_t i = 0; i < list.size(); ++i) {
        EXPECT_NEAR(list[i].position, positions[i], 1e-12);
    }
    EXPECT_EQ(find_interval_node(list, 2, 0), &list[3]);
    EXPECT_EQ(find_interval_node(list, 1, 3), nullptr);
    EXPECT_EQ(find_chromosome_range(list, 2).size(), 4u);
}

// Its first line follows the byte-order mark that some editors write.
TEST_F(Map, IsReadAndWrittenBackUnderItsOwnFunction) {
    write_file("a.map", "\xEF\xBB\xBF" + with_crlf(two_chromosomes));
    const GeneticMap map = read_genetic_map("a.map");
    expect_two_chromosomes(map);

    OutputFile file = create_output("b.map");
    write_genetic_map(map, file);
    close_file(file);
    // Chromosome 1 has no third interval, so its column is left blank and the 6 stands under
    // chromosome 2.
    EXPECT_TRUE(contains(read_file("b.map"),
                         "\n-l      3 |           6.0000\n\n-Number   |       2       3\n"));
    expect_two_chromosomes(read_genetic_map("b.map"));
}

// With a single interval the divisor n - 1 would be 0, so the deviation has to come out as 0 and
// not as NaN. There is no -Number row either, and the marker count comes from -m.
TEST_F(Map, OfOneIntervalInFractionsHasNoDeviations) {
    write_file("a.map", "-c 1\n-m 2\n-vm 0\n-d 0\n-vd 0\n-t 0\n-l 1 | 0.1");
    const GeneticMap map = read_genetic_map("a.map");
    EXPECT_EQ(map.intervals[1][1], 0.1);
    EXPECT_EQ(map.vdist, 0.0);
    EXPECT_EQ(build_marker_list(map).size(), 2u);
}

TEST_F(Map, IsRefusedWhenDamaged) {
    // As with data sets, a null replacement cuts the file off there. Raising chromosome 2 to five
    // markers turns its flank of 6 into the distance between markers 3 and 4, so only markers 4
    // and 5 lack one. Without -u the centimorgans are taken as fractions, which must stay below
    // 0.5. The edits of "10\t20" rely on the tab characters in the table.
    expect_refusals(
        "a.map", two_chromosomes,
        {{"-vd 1\n", "", "the header needs"},
         {"-l 0", nullptr, "ends before its table"},
         {"-Number", nullptr, "has no -Number row"},
         {"-c 2", "-c 0", "cannot hold a map of 0"},
         {"-c 2", "-c 2000000000", "cannot hold a map of"},
         {"-c 2", "-c 3", "fewer marker counts"},
         {"-f 2", "-f two", "lacks its number"},
         {"-f 2", "-f 2.5", "line 1: \"-f 2.5\" needs a whole number"},
         {"-u cM", "  -u cM", "line 2: \"-u\" is indented: a keyword must begin its line"},
         {"-l 2", "\t-l 2", "line 11: \"-l\" is indented"},
         {"-b Chrom", " -b Chrom", "line 18: \"-b\" is indented"},
         {"| 2 3", "| 2 -3", "cannot hold -3 markers"},
         {"| 2 3", "| 2 2000000000", "cannot hold 2000000000 markers"},
         {"| 2 3", "| 2 5", "markers 4 and 5 of chromosome 2 have no distance"},
         {"-u cM\n", "", "0.5 or more"},
         {" 30", " -30", "markers 2 and 3 of chromosome 2"},
         {" 30", " nan", "markers 2 and 3 of chromosome 2"},
         {" 0 30", " 30", "markers 2 and 3 of chromosome 2"},
         {"10\t20", "0", "markers 1 and 2 of chromosome 2 have no distance"},
         {"10\t20", "1 0 20", "row 1 has 3 values for the 2"},
         {"-l 3", "-l 1", "row 1 is given twice"},
         {"-f 2", "-f 8", "line 10: map function 8 with the parameter 0 cannot convert 10"},
         {"-f 2", "-f 6", "map function 6 with the parameter 0 cannot convert"},
         {"-f 2", "-f 7\n-p", "line 2: \"-p\" lacks its number"},
         {"1 2 b", "1 2", "the block ends where a marker name should stand"},
         {"  1 2 b", "", "line 17: the block ends after 4 of the 5 markers' names"},
         {"2 Y", "\n-e", "line 20: the block ends after 1 of the 2 names"},
         {"2 3 e", "2 4 e", "marker 4 of chromosome 2 is not on the map"},
         {"1 2 b", nullptr, "ends where"},
         {"2 Y", "1 Y", "given twice"}},
        [] { read_genetic_map("a.map"); });
    std::string old_mac = two_chromosomes;
    std::ranges::replace(old_mac, '\n', '\r');
    write_file("a.map", old_mac);
    EXPECT_EQ(failure_of([] { read_genetic_map("a.map"); }),
              "a.map: has lines that end in CR alone, as on old Macs: convert them to LF");
    // The 2 is spelled \x32 because a digit right after \0 would be read as part of the octal
    // escape.
    const std::pair<std::string, const char*> unreadable[] = {
        {"", "a.map: is empty"},
        {" \n\t\n", "a.map: is empty"},
        {std::string("-\0c\0 \0\x32\0", 8),
         "a.map: is in UTF-16, and the programs read plain text"},
        {"\xFE\xFF", "a.map: is in UTF-16"}};
    for (const auto& [text, reason] : unreadable) {
        write_file("a.map", text);
        EXPECT_TRUE(contains(failure_of([] { read_genetic_map("a.map"); }), reason));
    }
}

// In recombination fractions, with columns that line up.
const std::string three_chromosomes = R"(-f 1
-c 3
-m 2
-vm 0.6
-d 0
-vd 0
-t 0
-l 1 | 0.1 0.2 0.3
-l 2 | 0.4 0.1 0.0
-l 3 | 0.0 0.0
-Number | 3 3 2
)";

// A 0 between two markers that stands before no flank is no flank's that has slipped.
TEST_F(Map, MayLeaveOutWhatNothingDependsOn) {
    // The second row gives two values for three chromosomes. The third has only two markers, so
    // what is left out is its right flank, and with -t 0 that is no loss. A -p without a number
    // passes here under function 1, though function 7 is refused without it.
    std::string text = replaced(three_chromosomes, "0.4 0.1 0.0", "0\t0.1");
    text = replaced(replaced(text, "-c 3", "-p\n-c 3.0"), "3 3 2", "3.0 3.0 2.0");
    write_file("a.map", text + "-b MarkerNames\n-e MarkerNames\n-b ChromosomeNames\n");
    GeneticMap map;
    EXPECT_EQ(notices_of([&] { map = read_genetic_map("a.map"); }), "");
    EXPECT_EQ(map.intervals[1][2], 0.0);
    EXPECT_EQ(map.intervals[2][2], 0.1);
    EXPECT_EQ(map.intervals[3][2], 0.0);
    EXPECT_TRUE(map.marker_names.empty() && map.chrom_names.empty());
}

TEST_F(Map, SaysWhenItsValuesMayHaveChangedTheirMeaning) {
    const auto read = [] { read_genetic_map("a.map"); };
    expect_refusals(
        "a.map", three_chromosomes,
        {{"-f 1", "-f 6", "cannot convert 0.1"}, {"-f 1", "-f 8", "cannot convert 0.1"}}, read);
    // With 0.4 blanked out or 0.1 missing, the remaining values are read from the left and would
    // fall to the wrong chromosome. In "0.4     0.0" the last value still stands in the column of
    // chromosome 3 but would count for chromosome 2.
    expect_notices(
        "a.map", three_chromosomes,
        {{"0.4 0.1 0.0", "0.4     0.0",
          "may have slipped: 1 (\"-l 2 | 0.4     0.0\" in a.map, line 9)"},
         {"| 0.4 0.1", "0.4 0.1", "line 9"},
         {"| 0.4 0.1", "|  0.1", "line 9"},
         {"| 0.4 0.1 0.0", "| 0.1 0.0",
          "may have slipped: 1 (\"-l 2 | 0.1 0.0\" in a.map, line 9)"},
         {"| 0.4 0.1 0.0", "|\t0.4\t0", "line 9"},
         {"| 0.4 0.1 0.0", "| 0.4 0 remark", "line 9"},
         {"0.4 0.1", "0.4 0.4 0.1", "line 9"},
         {"| 3 3 2", "| 3 3 2 2", "line 11"},
         {"-l 3 |", "3 |", "without their -l, passed over: 1 (\"3 | 0.0 0.0\" in a.map"}},
        read);
    // The limit applies in Morgans whatever the unit: 12 with -u M exceeds 5, and so do the 510
    // centimorgans below, which are 5.1.
    expect_notices(
        "a.map", replaced(three_chromosomes, "-c 3", "-u M\n-c 3"),
        {{"| 0.1 0.2", "| 12 0.2",
          "more than 5 Morgans, which leave them all but unlinked: 1 (\"12\" in Morgans, "
          "as -u M says, from marker 1 to 2 of chromosome 1, in a.map, line 9)"}},
        read);
    // Since -t is above 0 here, a flank that is left out is told: one when chromosome 2 lacks its
    // value, two when the whole row 0 is gone.
    expect_notices("a.map", two_chromosomes,
                   {{"10\t20", "510\t20",
                     "unlinked: 1 (\"510\" in centimorgans, as -u cM says, from marker 1 to "
                     "2 of chromosome 1, in a.map, line 10)"},
                    {"|     6", "     6", "may have slipped: 1 (\"-l 3      6  0"},
                    {"  5  4", "  5",
                     "-t above 0 leaves out, taken as 0: 1 (the left flank "
                     "of chromosome 2 in a.map)"},
                    {"-l 0 |  5  4\n", "", "taken as 0: 2"}},
                   read);
}

}  // namespace
}  // namespace vintara::test
