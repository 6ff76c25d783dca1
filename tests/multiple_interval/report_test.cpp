// Whole reports on a backcross so small that every figure can be worked out by hand.
#include "fixture.h"
#include "genetics/data_set_file.h"
#include "genetics/map_file.h"
#include "support/programs.h"

namespace vintara::test {
namespace {

// Eight individuals, balanced over two unlinked markers, have the values
// 10 + 4 x1 + 2 x2 + 4 x1 x2 -+ 1 with x = -+0.5. The terms account for variances of 4, 1 and 1,
// and leave 1. A ninth individual, the second of the data set, has no value.
class MimReport : public InScratchFolder {
protected:
    // The counter j runs from 0 to 7 over the individuals with a value: its bits 4 and 2 choose
    // the two genotypes and bit 1 the sign of the residual. Individual 1 has j = 0 and the value
    // 10 - 2 - 1 + 1 - 1 = 7; individual 9 has j = 7 and 10 + 2 + 1 + 1 + 1 = 15. Individual 2
    // must not advance j, or the design loses its balance and the terms are no longer
    // uncorrelated.
    MimReport() {
        SimulatedCross study = simulate_cross({.individuals = 9, .markers = 2});
        int j = 0;
        for (Individual& individual : study.individuals) {
            if (individual.number == 2) continue;
            const double x1 = j & 4 ? 0.5 : -0.5;
            const double x2 = j & 2 ? 0.5 : -0.5;
            std::ranges::fill(individual.markers[1], x1 > 0 ? stored_code::AA : stored_code::Aa);
            std::ranges::fill(individual.markers[2], x2 > 0 ? stored_code::AA : stored_code::Aa);
            // The increment of j belongs in this last use, since x1 and x2 above read the same j.
            individual.traits[1] = 10 + 4 * x1 + 2 * x2 + 4 * x1 * x2 + (j++ & 1 ? 1 : -1);
        }
        study.individuals[2].traits[1] = missing_trait;
        study.individuals[3].name = "third";
        write_study(study);
        write_file("vintara.sdn",
                   model_text({"1 1 0 0.0906 1 0", "2 1 0 0.0906 1 0"}, {"1 2 AA 1"}));
    }

    // A failed run is recorded with EXPECT_TRUE because ASSERT_TRUE returns without a value and
    // cannot stand in a function that returns a string. The test then goes on with whatever the
    // file holds.
    static std::string results_of(const std::string& options) {
        EXPECT_TRUE(succeeds("Ombrisk " + options));
        return read_file("vintara.mim");
    }

    static std::string rule(char character, int width) {
        return std::string("\n").append(width, character);
    }
};

// The breeding values and the variance report are written out by hand from their formats.
TEST_F(MimReport, TheVarianceReportFitsAModelThatNoStepHasFitted) {
    // The input model gives every term an effect of 1, yet the report has 4, 2 and 4, so these
    // figures can only come from a fit. Both QTL have a left fraction of 0 and thus sit on their
    // marker, which leaves no genotype uncertain.
    const std::string results = results_of("-I sMprtseC");
    const std::string expected[] = {
        "\n-maxqtl          5    Maximum number of allowed QTL in the model",
        "\n-AAqtl      1    Number of QTL with additive by additive effects",
        "\n-s"
        "\n   1   A    4.000     1   1 0.00000000 0.09060000"
        "\n   2   A    2.000     2   1 0.00000000 0.09060000"
        "\n   1   AA   4.000     1   1 0.00000000 0.09060000    2    2     1  0.00000000 0.09060000"
        "\n-e"};
    for (const std::string& part : expected) EXPECT_TRUE(contains(results, part));

    // Each individual with a value, by its name or number, where the last took the place of the
    // second, which has none; then the variance report.
    const std::string breeding_values =
        "\n\nThese are the breeding values of the individuals." + rule('-', 40) +
        "\nIndividual     Equation 14     Equation 15" + rule('-', 40) +
        "\n         1         8.0000         8.0000"
        "\n         9        14.0000        14.0000"
        "\n       third       8.0000         8.0000"
        "\n         4         8.0000         8.0000"
        "\n         5         8.0000         8.0000"
        "\n         6        10.0000        10.0000"
        "\n         7        10.0000        10.0000"
        "\n         8        14.0000        14.0000" +
        rule('-', 40) + "\n\n" + rule('#', 80) +
        "\n\tWe use this model for the Variance-Covariance matrix.\n#";
    EXPECT_EQ(
        text_from(results, "\n\nThese are the breeding values").substr(0, breeding_values.size()),
        breeding_values);
    const std::string heads = rule('-', 51) + rule('-', 51) +
                              "\nQTL(s) Type       1            2          1x  2   " +
                              rule('-', 51);
    // The comparison runs to the end of the results, so text added after the last table fails it
    // too. The terms are uncorrelated, so the cells off the diagonal are 0 and the variances add
    // up: 4 + 1 + 1 = 6, and 7 with the residual. The shares follow as 6/7 = 0.8571, 4/7 = 0.5714
    // and 1/7 = 0.1429.
    EXPECT_EQ(text_from(results, "\n\n\tThis is the Variance-Covariance Matrix."),
              "\n\n\tThis is the Variance-Covariance Matrix.\n"
              "\nPhenotypic Variance:            7\nGenetic Variance:               6"
              "\nResidual Variance:              1\n" +
                  heads +
                  "\n  1    . A            4            0            0"
                  "\n  2    . A                         1            0"
                  "\n  1x  2.AA                                      1" +
                  rule('-', 51) +
                  "\n  Sum                 4            1            1"
                  "\nTotal                 6" +
                  rule('*', 51) + "\n\n\tHere are the R2 values \n" +
                  "\nGenetic:        0.8571\nResidual:       0.1429\n" + heads +
                  "\n  1    . A       0.5714       0.0000       0.0000"
                  "\n  2    . A                    0.1429       0.0000"
                  "\n  1x  2.AA                                 0.1429" +
                  rule('-', 51) +
                  "\n  Sum            0.5714       0.1429       0.1429"
                  "\nTotal            0.8571\n\n" +
                  rule('*', 51) +
                  "\n\n\t        Estimates of QTL positions, effects and interactions " +
                  rule('-', 100) + rule('-', 100) +
                  "\nQTL(pair)     Type     Chrom.  Marker   Position     dIC         Effect"
                  "            Effect (%)" +
                  rule('-', 100) +
                  "\n  1              A         1     1        0.0000     0.0000        4.0000"
                  "             57.1"
                  "\n  2              A         2     1        0.0000     0.0000        2.0000"
                  "             14.3"
                  "\n  1x2           AA                                   0.0000        4.0000"
                  "             14.3" +
                  rule('-', 100) + "\n\n");
    // Eight values lower the limit to 5, which fits twice the square root of 8, 5.66, rounded
    // down.
    EXPECT_TRUE(contains(read_file("vintara.log"), "maximum QTL downward from 19 to 5 \n"));
    EXPECT_TRUE(contains(
        read_file("vintara.mqt"),
        "\n-l     2      2      1      0.0000000     0.0906000     2.0000000        0.0000"
        "\n#\n#   QTL1   QTL2   Type       Value  \n#\n-i     1      2    AA         4.0000 \n#"));
}

// -2 ln L is 8 (ln(2 pi v) + 1) with v = 1 and 2, and each term costs 2.
TEST_F(MimReport, TheDropTableGivesBothCriteria) {
    // With all three terms v is 1, which gives 22.703 + 6 = 28.703. Without the interaction its
    // variance of 1 joins the residual: v is 2, and 28.2482 + 4 = 32.2482. The difference is
    // 3.54518, and 0.769304 is 0.217 times that.
    EXPECT_TRUE(contains(results_of("-I sMprEsec -S 2"),
                         "0.09060000  28.703   32.2482   3.54518  0.769304" + rule('=', 85)));
}

// With v = 7, and with v = 3 and 6 beside the two markers.
TEST_F(MimReport, AScanWritesOneProfileAndAddsOneQtl) {
    const std::string results = results_of("-I SmprtSec -S 6 -d 6");
    // The criterion carries no penalty here. An empty model has 8 (ln(2 pi 7) + 1) = 38.2703. The
    // first marker takes away a variance of 4 and leaves v = 3, hence 31.49 and a ratio of 6.7784;
    // the second leaves v = 6, hence 37.04 and 1.2332.
    EXPECT_TRUE(contains(results,
                         "#   current LR 38.270298"
                         "\nchrom  mark  position         IC          LR\n-s"
                         "\n    1    1    0.00010        31.49      6.7784"));
    EXPECT_TRUE(contains(results, "\n    2    1    0.00010        37.04      1.2332"));
    EXPECT_EQ(table_between(results, "-s\n", "-e").size(), 4u);
    EXPECT_FALSE(contains(results, "After SEARCHING"));
    EXPECT_TRUE(contains(read_file("vintara.mqt"), "\n-k    1\n"));
}

TEST_F(MimReport, ResidualsKeepTheMeanUnlessThereIsNoModel) {
    // Row 2 holds individual 9, whose value is 15. After the fit its residual of 1 is added to the
    // mean of 10, giving 11. With effects of 1 the model takes away 0.5 + 0.5 + 0.25, giving
    // 13.75. With no model the mean itself goes, giving 5. The individual without a value comes
    // last.
    const std::pair<const char*, std::vector<double>> cases[] = {
        {"sMPrtseR", {9, 11, 11, 9, 11, 9, 11, 9, missing_trait}},
        // Without a fit, the input model's effects of 1 are taken as they stand.
        {"sMprtseR", {7.75, 13.75, 9.75, 7.25, 9.25, 9.25, 11.25, 11.75, missing_trait}},
        {"smprtseR", {-3, 5, -1, -3, -1, -1, 1, 3, missing_trait}}};
    for (const auto& [code, expected] : cases) {
        results_of(std::string("-I ") + code);
        GeneticMap map = read_genetic_map("vintara.map");
        InputFile file = open_input("vintara.res");
        const Individuals individuals = read_data_set(file, {9, 1}, map);
        for (int i = 1; i <= 9; ++i) {
            EXPECT_NEAR(individuals[i].traits[1], expected[i - 1], 1e-9) << code << ", row " << i;
        }
        // Individual 9 carries AA at the first marker, so its genotypes must have moved to row 2
        // together with its trait.
        EXPECT_EQ(individuals[2].markers[1][1], stored_code::AA);
    }
}

TEST_F(MimReport, ResidualsKeepTheDominantCodes) {
    SimulatedCross study = simulate_cross({.cross = "SF2", .individuals = 9});
    // The two dominant codes tell only which homozygote is ruled out. The whole row must come back
    // unchanged, so a writer that turned them into a plain genotype or a missing one would fail.
    const Array<int> codes{stored_code::not_AA, stored_code::not_aa, stored_code::aa,
                           stored_code::aA, stored_code::AA};
    study.individuals[1].markers[1] = codes;
    write_study(study);
    results_of("-I smprtseR");
    InputFile file = open_input("vintara.res");
    EXPECT_EQ(read_data_set(file, {9, 1}, study.map)[1].markers[1], codes);
}

// The markers agree in six of eight individuals, so x1 and x2 have a covariance of 1/8. Effects of
// 4 and 2 then give variances of 4 and 1, and twice a covariance of 1.
TEST_F(MimReport, ACellOffTheDiagonalHoldsTwiceTheCovariance) {
    SimulatedCross study = simulate_cross({.individuals = 16, .markers = 2});
    for (Individual& individual : study.individuals) {
        // Each j covers two individuals, one with +1 and one with -1, so the residual is
        // uncorrelated with both markers. The markers differ at j = 0 and j = 4 only.
        const int j = (individual.number - 1) / 2;
        const double x1 = j < 4 ? 0.5 : -0.5;
        const double x2 = j % 4 == 0 ? -x1 : x1;
        std::ranges::fill(individual.markers[1], x1 > 0 ? stored_code::AA : stored_code::Aa);
        std::ranges::fill(individual.markers[2], x2 > 0 ? stored_code::AA : stored_code::Aa);
        individual.traits[1] = 4 * x1 + 2 * x2 + (individual.number % 2 ? 1 : -1);
    }
    write_study(study);
    write_file("vintara.sdn", model_text({"1 1 0 0.09 4 0", "2 1 0 0.09 2 0"}));
    const std::string results = results_of("-I sMprtseC");
    EXPECT_TRUE(contains(results, "\n  1    . A            4            2\n"));
    // Each QTL is credited with its own variance and half of the shared cell: 4 + 1 = 5 and 1 + 1
    // = 2, which together make the total of 7.
    EXPECT_TRUE(
        contains(results, "\n  Sum                 5            2\nTotal                 7"));
    // The phenotypic variance is 7 + 1 = 8, so the shares are 4/8 and 2/8.
    EXPECT_TRUE(contains(results, "\n  1    . A       0.5000       0.2500\n"));
}

TEST_F(MimReport, TheConsoleTellsEveryStep) {
    // A small letter skips its step, as p does here. The code stops after seven letters, so the
    // last step, which has none, is reported as skipped as well. The backspaces belong to a
    // progress sign that is drawn over itself.
    const Outcome outcome = run("Ombrisk -A -I sMpATsB -S 2 -L 100");
    for (const char* text :
         {"\n\n\tThis is an analysis for trait number 1 named Trait_1.\n",
          "\n\n 1. Loading initial model for analysis...  DONE."
          "\n\n 2. Skipped refining estimates of parameters... "
          "\n 3. Refining QTL position estimates by testing adjacent intervals...  \b|\b/\b-",
          "\b|.=. ", "\n 6. Searching for Epistatic interactions via B...",
          "\n\n 7. Skipped calculating Variance-Covariance matrix/Breeding Values or residuals"}) {
        EXPECT_TRUE(contains(outcome.out, text));
    }
    EXPECT_EQ(run("Ombrisk -A -V").out, "");
}

}  // namespace
}  // namespace vintara::test
