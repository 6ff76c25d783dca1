// The layouts of what Sardeen writes, written out by hand from their formats: the estimates, the
// nearest markers that it adds to the stepwise results, and the summary of a bootstrap.
#include "support/files.h"
#include "support/programs.h"
#include "support/simulated_cross.h"

namespace vintara::test {
namespace {

// The time of the run is masked.
std::string written(const std::string& name) {
    // Replaces the rest of the line after each "It is ". The search goes on one character further,
    // because the replacement starts with the same words and would otherwise be found for ever. A
    // last line without a line end is left as it is.
    std::string text = read_file(name);
    for (std::size_t at = text.find("It is "); at != std::string::npos;
         at = text.find("It is ", at + 1)) {
        const std::size_t end = text.find('\n', at);
        if (end == std::string::npos) break;
        text.replace(at, end - at, "It is noon");
    }
    return text;
}

const std::string dashes(55, '-');

// A chromosome of three markers 10 cM apart, with a peak of 9.5 at 3.01 cM.
class EstimatesLayout : public InScratchFolder {
protected:
    // The LR runs 1, 9.5, 4, 2. The 4 is above the default threshold of 3.84 too, but lies on the
    // way down, so one peak remains. Its row has 21 fields; for B1 the 0.25 and 0.5 after the LR
    // are R2 and TR2, then come the additive effect of 1.25 and the S of 2.
    EstimatesLayout() {
        SimulatedCross study = simulate_cross({.individuals = 5, .chromosomes = 1, .markers = 3});
        study.map.trait_names = {"yield"};
        write_study(study);
        const std::string zeros = " 0 0 0 0 0 0 0 0 0 0 0 0";
        write_file("vintara.em",
                   "-window 10.00 -background 5 -Model 3 -trait 1 -cross B1 -s"
                   "\n 1 1 0.0001 1 0 0 0 0 0" +
                       zeros + "\n 1 1 0.0301 9.5 0.25 0.5 1.25 2 0" + zeros +
                       "\n 1 1 0.0601 4 0 0 0 0 0" + zeros + "\n 1 2 0.1001 2 0 0 0 0 0" + zeros +
                       "\n-e\n");
        write_file("vintara.em3a",
                   "# -filetype Emiboot.out\n-window 10.00 -background 5 -Model 3 -trait 1 "
                   "-cross B1\n-boots 2 -start\n 1 1 0.0001 12 80 2 2.5 0 0\n 1 1 0.0301 "
                   "12 80 2 2.5 0 0\n 1 1 0.0601 12 80 2 2.5 0 0\n 1 2 0.1001 12 80 2 2.5 0 "
                   "0\n-e\n");
    }
};

TEST_F(EstimatesLayout, OfTheEstimatesNearestMarkersAndSummary) {
    // One run writes all three files that are compared below.
    ASSERT_TRUE(succeeds_quietly("Sardeen -s 12345"));
    // The table of interactions has a heading and no rows; it closes the trait's block in the
    // report and in the model alike.
    const std::string interactions = "\n#\n#   QTL1   QTL2   Type       Value  \n#\n#\n#";
    // The report, and the model block after the explanation that every model file has.
    const std::string estimates = written("vintara.sdn");
    // The report gives the position in cM, 3.0100 for the 0.0301 Morgans of the scan, and the
    // columns in another order than the scan has them.
    EXPECT_EQ(
        estimates.substr(0, estimates.find("\n#  The following section")),
        results_header("Sardeen", "Sardeen.out", "vintara.sdn") +
            "\n#\n# Here is the data on the QTLS...\n#\n-t     1   is the number of traits\n#\n#"
            "\n-k     1\n# for trait -named yield which is -number     1\n#"
            "\n#      #  ..Chrom..Markr.    .Position.   .Test Stat.    .Additive.    .Dominance."
            "      .R2.          .TR2.        .S."
            "\n       1      1      1         3.0100        9.5000        1.2500        0.0000"
            "        0.2500        0.5000        2.0000" +
            interactions + "\n#End of this block of information\n#");
    // The same QTL, now placed by recombination fractions with its flanking markers. They stand at
    // 0 and 10 cM, so the distances are 0.0301 and 0.0699 Morgans, and 0.5 (1 - exp(-0.0602))
    // gives 0.0292, the other 0.0652.
    EXPECT_EQ(text_from(estimates, "\n-start model"),
              "\n-start model"
              "\n#\n# Here is the data on the QTLS...\n#\n-t     1   is the number of traits\n#\n#"
              "\n-k     1\n# for trait -named yield which is -number     1\n#"
              "\n#      #  ..Chrom..Markr.    .RecombiL.    .RecombiR.    .Additive.    .Dominance"
              "\n-l     1      1      1         0.0292        0.0652        1.2500        0.0000" +
                  interactions + "\n#End of this block of information\n#\n-end model\n#");

    // The peak at 3.01 cM goes to marker 1 at 0 rather than marker 2 at 10. C1 and C2 repeat the
    // two fractions of the model block.
    EXPECT_EQ(
        written("vintara.sr"),
        results_header("Sardeen", "Wirrel.out", "vintara.sr") +
            "\n#The markers below are not ranked, but they are above the threshold given to "
            "Sardeen.\n#"
            "\n-Emtoran model 3 peaks converted to nearest markers for -trait 1 named yield \n" +
            dashes + "\n" + dashes + "\nChromosome Marker   WhichQTL     C1      C2\n" + dashes +
            "              -start" +
            "\n       1      1      1         0.0292        0.0652  "
            "                -end\n" +
            dashes + "\n" + dashes + "\n");

    // Of 2 analyses, each with an LR, additive and dominance effect summing to 12, 2 and 0.
    const std::string row = " 6.0000     2.8284     1.0000     0.7071     0.0000     0.0000 ";
    // Each pair in the bootstrap file is a sum and a sum of squares. For the LR, 12 and 80 over 2
    // analyses give a mean of 6 and a variance of (80 - 12 * 12 / 2) / (2 - 1) = 8, hence 2.8284;
    // for the additive effect, 2 and 2.5 give 1 and the root of 0.5. The divisor is one less than
    // the number of analyses.
    EXPECT_EQ(
        written("vintara.em3b"),
        results_header("Sardeen", "Emiboots.out", "vintara.em3b") +
            "\n#The position is from the left telomere on the chromosome"
            "\n-window      10.00      Window size for models 5 and 6"
            "\n-background      5      Background parameters in model 6"
            "\n-Model           3      Model number"
            "\n-trait           1      Trait analyzed"
            "\n-cross          B1      Cross"
            "\n#Position is from the left telomere on the chromosome"
            "\n#                           LR                 Add                   Dom"
            "\n#C  M  Position     Mean      StDev       Mean      StDev       Mean      StDev"
            " -boots 2  -start"
            "\n 1  1  0.0001    " +
            row + "\n 1  1  0.0301    " + row + "\n 1  1  0.0601    " + row +
            "\n 1  2  0.1001    " + row);
}

}  // namespace
}  // namespace vintara::test
