// The layouts of the joint and the per-trait results, written out by hand from their formats.
// Sardeen reads their heads by keywords and their rows by fields.
#include <gtest/gtest.h>

#include "frame/params.h"
#include "frame/run.h"
#include "genetics/marker_list.h"
#include "multitrait/results_files.h"
#include "support/files.h"

namespace vintara::test {
namespace {

using MultitraitLayout = InScratchFolder;

// Traits 1 and 3 of three, tested for genotype by environment interaction in an F2; the fits of
// trait 3 failed.
TEST_F(MultitraitLayout, OfTheJointAndThePerTraitResults) {
    GeneticMap map = create_map_record({2});
    map.marker_names = {"m1", "m2"};
    map.marker_name_index = {{1, 2}};
    set_trait_count(map, 3);
    map.trait_names = {"+A", "B", "+C"};
    vintara::Run run{.params = create_params(), .origin = {"Pelloran", "noon\n", 12345}};
    run.params.emfile = "a.em";
    run.params.window = 10.0;
    run.params.nbp = 5;
    run.params.Model = 6;
    run.params.Thecross = "SF2";
    run.params.hypothesis = 34;
    MultitraitFiles results = write_multitrait_headers(run, map, {1, 3});
    // Row 0 is the joint one. Rows 1 and 2 follow the order of the list {1, 3} and not the trait
    // numbers, so rows[2] ends up in a.em3. The joint effects stand in the last member of a row, a
    // trait's own effects in the member before it.
    Array<MultitraitRow> rows(0, 2);
    rows[0] = {12.5, 3.25, 0.0, {}, {0.5, -0.25}};
    rows[1] = {7.0, 1.5, 0.0, {1.125, -0.0625}, {}};
    rows[2] = {-666.0, -666.0, 0.0, {666.0, 666.0}, {}};
    write_multitrait_row(results, map, build_marker_list(map).front(), 0.0201, rows);
    close_multitrait_files(results);

    // The three files share these pieces. Each begins with a newline and ends without one, because
    // the titles of the ratios and effects continue the last line of cross_and_test.
    const std::string window_to_model =
        "\n#  The position is from the left telomere on the chromosome"
        "\n-window      10.00      Window size for model 6"
        "\n-background      5      Background parameters in model 6"
        "\n-Model           6      Model number";
    const std::string cross_and_test =
        "\n-cross         SF2      Cross\n-ihypo          34      Hypothesis test"
        "\n# Chromosome   Marker   MarkerName  Position   ";
    // The position is in Morgans, so 0.0201 is 2.01 cM.
    const std::string site = "\n     1          1               m1  0.0201000";
    EXPECT_EQ(read_file("a.em0"),
              results_header("Pelloran", "Pelloran.out", "a.em0") + window_to_model +
                  "\n-traits          2      Number of Traits in Joint Analysis"
                  "\n-Names \n\t 1   +A\n\t 3   +C" +
                  cross_and_test + " LR(H3:H0)  LR( GxE )      a         d      \n-s" + site +
                  "    12.5000     3.2500  0.5000000 -0.2500000\n-e\n");
    // Under code 34 the joint file holds the effects common to the traits, titled a and d, while a
    // trait's file holds its own effects under H3, titled a3 and d3.
    const std::string trait_titles = " LR(H3:H0)  LR( GxE )       a3        d3 \n-s";
    EXPECT_EQ(read_file("a.em1"), results_header("Pelloran", "Pelloran.out", "a.em1") +
                                      window_to_model + "\n-trait           1      Trait : +A" +
                                      cross_and_test + trait_titles + site +
                                      "     7.0000     1.5000   1.1250000 -0.0625000\n-e\n");
    // 666.0000000 takes 11 characters where -0.0625000 takes 10, so it overruns its column. The
    // space in front still keeps the fields apart for a reader that splits on blanks.
    EXPECT_EQ(read_file("a.em3"), results_header("Pelloran", "Pelloran.out", "a.em3") +
                                      window_to_model + "\n-trait           3      Trait : +C" +
                                      cross_and_test + trait_titles + site +
                                      "  -666.0000  -666.0000  666.0000000 666.0000000\n-e\n");
}

}  // namespace
}  // namespace vintara::test
