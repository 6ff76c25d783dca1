// The layouts of the results and resampling files, written out by hand from their formats.
// Sardeen and people's scripts read them by their keywords and fields.
#include <gtest/gtest.h>

#include "frame/interval_files.h"
#include "frame/params.h"
#include "frame/run.h"
#include "genetics/map_function.h"
#include "genetics/marker_list.h"
#include "interval/background.h"
#include "interval/permutation_files.h"
#include "interval/results_file.h"
#include "interval/scan.h"
#include "interval/sums_file.h"
#include "support/files.h"

namespace vintara::test {
namespace {

// One chromosome of two markers 4 cM apart, scanned at 0.01 and 2.01 cM by model 6 in a backcross.
class IntervalLayout : public InScratchFolder {
protected:
    IntervalLayout() {
        study.map.intervals[1][1] = convert_map_distance(4.0, Conversion::centimorgans_to_fraction);
        study.map.trait_names = {"yield"};
        study.list = build_marker_list(study.map);
        run.params.stem = "a";
        run.params.emfile = "a.em";
        run.params.window = 10.0;
        run.params.nbp = 5;
        run.params.Model = 6;
        run.params.whichtrait = 1;
        run.params.chrom = 1;
        // A third site would lie at 4.01 cM, past the second marker, so the scan has two.
        run.params.walk = 2.0;
        set_cross("B1");
    }

    void set_cross(const char* name) {
        // The cross is a base of the parameters, so this assignment leaves the model, the window
        // and the rest as they are. scan has parameters of its own, which must follow those of
        // run.
        static_cast<CrossType&>(run.params) = parse_cross_type(name);
        scan.params = run.params;
    }

    // Members are initialised in this order, and scan comes last because it is built from the
    // other two. The constructor's body fills in the map, the trait's name and the parameters
    // afterwards.
    Study study{.map = create_map_record({2})};
    vintara::Run run{.params = create_params(), .origin = {"Emtoran", "noon\n", 12345}};
    Scan scan{study, run.params, {}, ""};
};

// Shared by the files below, with the values that the fixture sets. The cross is left out because
// set_cross changes it within a test.
const std::string head =
    "\n#The position is from the left telomere on the chromosome"
    "\n-window      10.00      Window size for models 5 and 6"
    "\n-background      5      Background parameters in model 6"
    "\n-Model           6      Model number"
    "\n-trait           1      Analyzed trait [yield]";

TEST_F(IntervalLayout, OfTheResults) {
    const auto row = [](double position) {
        // Two distinct values among zeros reveal a statistic that lands in the wrong column.
        Array<double> stats(1, statistics_per_site, 0.0);
        stats[1] = 12.3456789;
        stats[4] = -0.5;
        return ResultRow{{1, 1, position}, stats};
    };
    const std::vector<ResultRow> rows{row(0.0001), row(0.0201)};
    OutputFile file = create_output("a.em");
    write_results_section(scan, rows, file);
    // The second section goes into the same open file and repeats the whole head, because the
    // cross decides what the columns mean: the second is R2(0:1) in B1 but H1:H3 in SF2.
    set_cross("SF2");
    write_results_section(scan, {row(0.0001)}, file);
    close_file(file);

    const auto text_of_row = [](const char* position) {
        // One value, two zeros, one value and fourteen zeros make up the 18 statistics, each with
        // seven decimals.
        return std::string("\n 1  1 ") + position + "     12.3456789 " +
               repeated(2, "     0.0000000 ") + "    -0.5000000 " + repeated(14, "     0.0000000 ");
    };
    EXPECT_EQ(
        read_file("a.em"),
        head + "\n-cross          B1      Cross" +
            "\n#  Test Site   * Like. Ratio Test Statistics   *     Additive       *     Dominance"
            "        * Misc. HT"
            "\n c  m position     H0:H1          R2(0:1)        TR2(0:1)        H1:a            S1"
            "            ....           ....          ....           ....           ....          "
            " ....          ....             .....           ....          .....         ....."
            "           ....          .....\n-s" +
            text_of_row(" 0.0001") + text_of_row(" 0.0201") + "\n-e\n" + head +
            "\n-cross         SF2      Cross" +
            "\n#  Test Site   * Like. Ratio Test Statistics   *     Additive       *     Dominance"
            "        * Misc. HT"
            "\n c  m position     H0:H3          H1:H3          H2:H3           H1:a           H3:a"
            "           H2:d           H3:d          H0:H1          H0:H2         R2(0:1)        "
            "R2(0:2)        R2(0:3)         TR2(0:1)       TR2(0:2)       TR2(0:3)         S1     "
            "        S2             S3 \n-s" +
            text_of_row(" 0.0001") + "\n-e\n");
}

TEST_F(IntervalLayout, OfThePermutationFiles) {
    // Both sets of parameters are changed, since the writers below receive run as well as scan.
    run.params.rwd = scan.params.rwd = 1;
    // Of ten permutations, 3 and 10 are counted at the two sites, so the P values are 3 / 10 = 0.3
    // and 10 / 10 = 1.
    const ComparisonwiseTable table{
        10, true, {{{1, 1, 0.0001}, 12.5, 3}, {{1, 1, 0.0201}, 2.25, 10}}};
    write_comparisonwise_table(run, scan, table, "a.em6c");
    OutputFile experimentwise = open_experimentwise_file(run, scan, {0, true, {}});
    // The global maximum comes first and then one value per chromosome; with a single chromosome
    // the two agree.
    write_experimentwise_row(1, std::vector<double>{13.5, 13.5}, experimentwise);
    write_experimentwise_row(2, std::vector<double>{4.125, 4.125}, experimentwise);
    close_file(experimentwise);

    const std::string full_head = head + "\n-cross          B1      Cross";
    EXPECT_EQ(read_file("a.em6c"),
              results_header("Emtoran", "EmipermC.out", "a.em6c") + full_head +
                  "\n#Position is from the left telomere on the chromosome"
                  "\n#Row Chrom Mark Position  LR(Samp)    P-Val     Count          -rwd  -perm 10"
                  "   -start "
                  "\n    1   1   1  0.00010   12.50000   0.300000          3"
                  "\n    2   1   1  0.02010    2.25000   1.000000         10    -end\n");
    // The comparisonwise table closes with -end, but this file has no closing token: it ends with
    // the last row written.
    EXPECT_EQ(read_file("a.em6e"), results_header("Emtoran", "EmipermE.out", "a.em6e") + full_head +
                                       "\n#                -rwd          Chromosome"
                                       "\n#  Repetition    GlobalMax         1       -start  "
                                       "\n    1        13.50000        13.50000"
                                       "\n    2         4.12500         4.12500");
}

// A fresh file of sums copies the test sites of the results, which a step then fills.
TEST_F(IntervalLayout, OfTheSumsOfABootstrap) {
    Array<double> stats(1, statistics_per_site, 0.0);
    const std::vector<ResultRow> rows{{{1, 1, 0.0001}, stats}, {{1, 1, 0.0201}, stats}};
    ASSERT_EQ(test_sites(scan).size(), rows.size());
    OutputFile results = create_output("a.em");
    write_results_section(scan, rows, results);
    // The results must be closed, and so complete on disk, before init_resample_sums takes the
    // test sites from them.
    close_file(results);
    init_resample_sums(run, scan, FileType::bootstrap_sums, "a.em6a");
    // The marks %s and %d are filled in by `replaced`: the file's name and the number of
    // resamplings, 0 in a fresh file and 2 in the one written from sums.
    const std::string sums_head = results_header("Emtoran", "Emiboot.out", "%s") + head +
                                  "\n-cross          B1      Cross"
                                  "\n#Position is from the left telomere on the chromosome"
                                  "\n#Chrom   Mark   Position    LR     LR2    A    A2     D    D2"
                                  "  -boots %d  -start";
    // A fresh file ends with -end, a newline and a blank, whereas write_resample_sums ends its
    // file with -e.
    EXPECT_EQ(read_file("a.em6a"),
              replaced(replaced(sums_head, "%s", "a.em6a"), "%d", "0") +
                  "\n     1      1      0.0001   0.0   0.0   0.0   0.0   0.0   0.0"
                  "\n     1      1      0.0201   0.0   0.0   0.0   0.0   0.0   0.0   -end\n ");

    ResampleSums sums{FileType::bootstrap_sums, 2, {}, {}};
    // Each pair is a sum and a sum of squares over the two resamplings. In the second row, for
    // instance, a ratio of 1.5 in both would give 3 and 4.5.
    sums.rows.push_back({{1, 1, 0.0001}, {25.5, 330.25}, {-1.25, 0.8125}, {}});
    sums.rows.push_back({{1, 1, 0.0201}, {3, 4.5}, {0.5, 0.125}, {}});
    write_resample_sums(run, scan, sums, "a.em6b");
    // In B1 the two columns of dominance are the bare text 0.0 0.0; in SF2 they are printed with
    // 15 decimals like the additive ones.
    set_cross("SF2");
    sums.rows.resize(1);
    sums.rows[0].dominance = {0.75, 0.5};
    write_resample_sums(run, scan, sums, "a.em6j");
    EXPECT_EQ(read_file("a.em6b"),
              replaced(replaced(sums_head, "%s", "a.em6b"), "%d", "2") +
                  "\n 1  1  0.0001             25.50000            330.25000   -1.250000000000000"
                  "    0.812500000000000  0.0 0.0"
                  "\n 1  1  0.0201              3.00000              4.50000    0.500000000000000"
                  "    0.125000000000000  0.0 0.0\n-e\n");
    // Only the tail is compared, as sums_head names the cross B1.
    EXPECT_TRUE(read_file("a.em6j").ends_with(
        "-boots 2  -start"
        "\n 1  1  0.0001             25.50000            330.25000"
        "   -1.250000000000000    0.812500000000000    0.750000000000000"
        "    0.500000000000000\n-e\n"));
}

}  // namespace
}  // namespace vintara::test
