// The layouts of the single-marker and stepwise results, written out by hand from their formats.
// Emtoran reads them by their rules and keywords, and people by their columns.
#include <gtest/gtest.h>

#include <numeric>

#include "frame/params.h"
#include "genetics/stepwise_file.h"
#include "numeric/statistics.h"
#include "regression/single_marker/results_file.h"
#include "regression/stepwise/design.h"
#include "regression/stepwise/results_file.h"
#include "support/files.h"

namespace vintara::test {
namespace {

// Each a line break and 78 dashes.
std::string rules(int count) {
    std::string text;
    for (int k = 0; k < count; ++k) text += '\n' + std::string(78, '-');
    return text;
}
// The stepwise tables use this shorter rule, and write its line breaks separately because -start
// and -end follow it on the same line.
const std::string dashes(55, '-');

// Markers m1 and m2 on chromosome 1 and m3 on chromosome 2; the trait yield and the covariate
// +site.
class ResultsLayout : public InScratchFolder {
protected:
    // The members below are initialized before this body runs, so it only fills in a map that
    // already has its two chromosomes.
    ResultsLayout() {
        map.marker_names = {"m1", "m2", "m3"};
        // Gives the place in marker_names by chromosome and marker: marker 1 of chromosome 2 is
        // the third name, m3. The permutation table prints names found this way.
        map.marker_name_index = {{1, 2}, {3}};
        map.trait_names = {"yield"};
        map.nother = 1;
        map.other_names = {"+site"};
        params.map = "a.map";
        params.ifile = "a.cro";
        // Printed as the sample size in the opening of both single-marker sections.
        params.nn = 40;
    }

    // Two markers on the first chromosome and one on the second, which has to match the three
    // names and the index set above.
    GeneticMap map = create_map_record({2, 1});
    ParamRecord params = create_params();
    OutputFile file = create_output("out");
};

TEST_F(ResultsLayout, OfTheSingleMarkerResults) {
    // One result per marker in map order. The probabilities 0.03, 1 and -1 give one star, none and
    // four, since a negative value lies below every level.
    const SimpleResult simple[] = {
        {10.5, -1.25, 4.5, 4.75, 0.03}, {0, 0, 0, 0, 1}, {1, 2, 100, 50, -1}};
    write_simple_regression_results(params, map, 1, simple, file);
    // Of 100 permutations, 3, 0 and 100 exceeded the observed statistic at the three markers,
    // which the table turns into 0.03, 0.00 and 1.00.
    MarkerPermutations test{100, {3, 0, 100}, {}};
    std::vector<double> maxima(100);
    // With the maxima 1 to 100 a threshold shows its own place in the order: alpha 0.05 skips 95
    // values and gives 96.
    std::iota(maxima.begin(), maxima.end(), 1.0);
    test.levels = permutation_levels(maxima);
    write_permutation_appendix(map, test, file);
    // Separates the two sections, and appears in the expected text as \f on a line of its own.
    write_form_feed(file);
    // The last member is the probability that sets the stars: 0.005 gets two and 0.00001 four. The
    // two before the LR are printed but get no stars.
    const CovariateResult covariate[] = {
        {0.5, 0.25, 7.125, 0.005}, {1, 1, 0, 1}, {0.0001, 0.001, 20, 0.00001}};
    write_covariate_regression_results(params, map, 1, covariate, file);
    // The text may still be in the stream's buffer until the file is closed, so this has to come
    // before read_file.
    close_file(file);

    // The pieces that both sections have in common are written once. A change to this wording in
    // only one of the two writers makes the comparison fail.
    const std::string opening =
        "\n\n\tThis output is based on the map in (a.map)\n\tAnd the data in (a.cro)\n\n"
        "\n\t\tSample Size............        40\n\n"
        "\nThis analysis fits the data to the simple linear regression model";
    // Stops in the middle of a sentence, because the two sections go on differently after the four
    // stars.
    const std::string levels =
        "\n the 5%, 1%, 0.1% and 0.01% levels are indicated by *, **, *** and";
    const std::string table_head =
        "\tThis trait is: yield, and "
        "\n-t    1 is the number of trait being analyzed." +
        rules(2);
    // The whole file is compared character by character, so blanks count as well: the covariate
    // rows keep two blanks before the place of the stars even when there are none.
    EXPECT_EQ(
        read_file("out"),
        opening +
            "\n\t\t y = b0 + b1 x + e"
            "\n The results below give the estimates for b0, b1 and the F statistic"
            "\n for each marker. The F statistic is for the hypothesis that the marker"
            "\n is unlinked to the quantitative trait. The column headed by PR is the"
            "\n probability that the trait is unlinked to the marker.  Significance at" +
            levels + "\n ****, respectively.  LR is -2log(L0/L1).\n" + table_head +
            "\n\n   Chrom.  Marker     b0         b1           LR       F(1,n-2)      pr(F)" +
            rules(1) +
            "\n     1       1     10.500     -1.250        4.500       4.750        0.030 *"
            "\n     1       2      0.000      0.000        0.000       0.000        1.000"
            "\n     2       1      1.000      2.000      100.000      50.000       -1.000 ****" +
            rules(2) + "\n" +
            "\n#\n# Performed 100 permutations of the phenotypes and genotypes"
            "\n# Here are the comparisonwise counts of permuted test statistics\n"
            "\n#Chrom Mark MarkerName Cnts Pval"
            "\n    1    1         m1    3   0.03"
            "\n    1    2         m2    0   0.00"
            "\n    2    1         m3  100   1.00"
            "\n# Here are the experimentwise significance levels for different sizes"
            "\n# Permutation significance level for alpha = 0.1   : 91.0000"
            "\n# Permutation significance level for alpha = 0.05  : 96.0000"
            "\n# Permutation significance level for alpha = 0.025 : 98.0000"
            "\n# Permutation significance level for alpha = 0.01  : 100.0000"
            "\n#end of shuffling results\n#\n"
            "\n\f" +
            opening +
            "\n\t\t y = b0 + b1 x +site + x*site + e"
            "\nVersus the null model \n\t\t y = b0 +site + e"
            "\n The results in the last two columns below give the Likelihood ratio (LR)"
            "\n test statsitics and the p values for the above model."
            "\n The middle two columns give p values for the Marker+interaction and "
            "Interaction terms."
            "\n   For each marker,   significance at" +
            levels + "\n ****, respectively. The LR is -2log(L0/L1).\n" + table_head +
            "\n\n   Chrom.  Marker  pr(M+M*F)   pr(M*F)       LR(M)      pr(M)" + rules(1) +
            "\n     1       1     0.500000   0.250000        7.125   0.005000   **"
            "\n     1       2     1.000000   1.000000        0.000   1.000000  "
            "\n     2       1     0.000100   0.001000       20.000   0.000010   ****" +
            rules(2) + "\n\n");
}

// Writes the same marker list by two methods, to show which headings and which last column depend
// on the method.
TEST_F(ResultsLayout, OfTheStepwiseResults) {
    MarkerList list = build_marker_list(map);
    ASSERT_EQ(list.size(), 3U);
    // A marker with a negative rank must not appear, so both tables begin with marker 2 of
    // chromosome 1. The list counts from 0, unlike the markers themselves.
    list[0].rank = -1;  // removed
    list[1].rank = 1;
    list[1].value1 = 12.5;
    list[1].value2 = 36;  // the denominator's degrees of freedom of the test that gave the rank
    list[2].rank = 2;
    list[2].value1 = 3.25;
    list[2].value2 = 34;
    StepwiseDesign design;
    // Only the number of values matters here: the section of converted peaks prints 40 in its last
    // column, where the other prints value2, 36 and 34.
    design.trait.y = Array<double>(1, 40, 0.0);
    // Goes into the heading as the degrees of freedom of the numerator.
    design.df = 2;
    write_stepwise_section(list, design, stepwise_method::forward_backward, 1, file);
    // The same ranks and values now appear under WhichQTL and LRStat, and the end mark gains the
    // word ranks.
    write_stepwise_section(list, design, stepwise_method::converted_peaks, 1, file);
    close_file(file);

    EXPECT_EQ(read_file("out"),
              "\n#\n-FB Stepwise regression analysis for -trait 1"
              "\n# 2 DOF in the numerator: The given DOF is for the denominator...\n" +
                  dashes + "\n" + dashes +
                  "\nChromosome    Marker      Rank         F-Stat      DOF\n" + dashes +
                  "              -start"
                  "\n         1         2         1       12.50000        36"
                  "\n         2         1         2        3.25000        34"
                  "              -end\n" +
                  dashes + "\n" + dashes + "\n" +
                  "\n#\n-Emtoran  analysis converted to ranks for -trait 1"
                  "\n# 2 DOF in the numerator: The given DOF is for the denominator...\n" +
                  dashes + "\n" + dashes +
                  "\nChromosome    Marker      WhichQTL     LRStat      Model\n" + dashes +
                  "              -start"
                  "\n         1         2         1       12.50000        40"
                  "\n         2         1         2        3.25000        40"
                  "              -end  ranks\n" +
                  dashes + "\n" + dashes + "\n");
}

}  // namespace
}  // namespace vintara::test
