// The layouts of a model summary and of the steps in the results, and of the model file, written
// out by hand from their formats.
#include "fixture.h"
#include "multiple_interval/drop_tests.h"
#include "multiple_interval/output_model.h"
#include "multiple_interval/qtl_search.h"
#include "multiple_interval/results_file.h"

namespace vintara::test {
namespace {

using MimLayout = MimTest;

// Two QTL of an F2 of 9: at the first marker of chromosome 1, with A and D terms, and halfway
// between the markers of chromosome 2, 10 cM apart. An AD term is held as (2, 1).
TEST_F(MimLayout, OfAModelSummaryTheStepsAndTheModelFile) {
    // Nine individuals fix the limit in the summary: 2 * sqrt(9) = 6 parameters allowed.
    SimulatedCross study = simulate_cross({.cross = "SF2", .individuals = 9, .markers = 2});
    // The name has to be set before load, which writes the study out and reads it back. The
    // parameters below are set afterwards, because load creates its own.
    study.map.trait_names = {"yield"};
    MimWork& work = load(study);
    work.params.maxqtl = 5;
    work.params.maxepis = 3;
    work.params.ic = 1;
    work.params.walk = 1.0;
    work.params.lodmim = 10.83;
    work.params.work_code = "sMprtseC";
    work.params.estimation_file = "a.mqt";  // the model that the run read
    MimModel model = model_at({{1, 0.0}, {2, 5.0}});
    // Terms 0 and 1 are the A terms that model_at supplies, one per QTL. With the three added
    // below the model has five, which is the "-Total" of the summary; the mean and the variance
    // are not counted.
    model.terms[0].effect = 1.5;
    model.terms[1].effect = -0.25;
    model.terms.push_back({TermType::D, 1, 0, 0.75});
    model.terms.push_back({TermType::AA, 1, 2, 0.5});
    model.terms.push_back({TermType::AD, 2, 1, -0.125});
    OutputFile results = create_output("a.mim");
    write_model_summary(model, "After PARAMETER refinement,", work, results);
    // An empty model gives neither settings nor a table, only its heading and a line that no QTL
    // was found.
    write_model_summary({}, "The Initial Model is", work, results);
    // The files are closed before they are read back below, so that no text remains in a buffer.
    close_file(results);
    OutputFile file = create_output("a.mqt");
    write_mim_model_opening(1, file);
    write_mim_model_block(model, 1, "yield", file);
    write_mim_model_closing(file);
    close_file(file);

    // A profile with a fit that failed, and a drop-one test.
    Profile profile{5, 38.270298, {}};
    profile.points.push_back({find_interval_node(work.study.list, 1, 1), 2.5, 31.49});
    // A failed fit gets an LR of -666 in place of a real one, and its criterion column shows the
    // matching 38.270298 + 666 = 704.27. The first point is an ordinary one: 38.270298 - 31.49 =
    // 6.7803.
    profile.points.push_back({find_interval_node(work.study.list, 2, 1), 5.0, failed_criterion});
    DropTable table{Confirmation::qtl, 28.703, {{model.terms[0], 32.2482}}};
    // The LR column prints this stored value. The difference of the two criteria, 32.2482 -
    // 28.703, would print as 3.5452 instead of 3.54518.
    table.tests[0].term.delta_ic = 3.54518;
    OutputFile steps = create_output("b.mim");
    write_profile(profile, work, steps);
    write_drop_table(model, table, steps);
    close_file(steps);

    const std::string rule = "\n" + std::string(80, '#');
    // Shared by both results files: the summary puts a rule and a heading before these lines, the
    // profile starts with them. The threshold 10.83 is printed with one decimal, as 10.8.
    const std::string settings =
        "\n-trait           1      Analyzed trait [yield]"
        "\n-maxqtl          5    Maximum number of allowed QTL in the model"
        "\n-maxepis         3    Maximum number of epistatic terms allowed"
        "\n-xic             1    Code for the IC criterion"
        "\n-walk          1.0    Walking speed for position refinement and QTL search, in cM"
        "\n-LRthresh     10.8    Likelihood ratio threshold for adding/deleting a QTL"
        "\n-workcode    sMprtseC       Code indicating what to do";
    // The summary and the drop table print a term in the same columns, so this row serves both.
    // QTL 1 sits on its left marker, hence fraction 0, and 10 cM from the right one: 0.5 * (1 -
    // exp(-0.2)) = 0.09063462.
    const std::string first_row = "\n   1   A    1.500     1   1 0.00000000 0.09063462";
    // The AD term appears as it is held, with QTL 2 first, and is counted under AD, not DA. QTL 2
    // lies 5 cM from both markers, which gives 0.04758129 on each side. The two rules in a row are
    // the end of the first summary and the start of the second.
    EXPECT_EQ(read_file("a.mim"),
              rule + "\n\tAfter PARAMETER refinement,\n#" + settings +
                  "\n-modelfile   a.mqt  \n#"
                  "\n-Aqtl       2    Number of QTL with additive effects"
                  "\n-Dqtl       1    Number of QTL with dominance effects"
                  "\n-AAqtl      1    Number of QTL with additive by additive effects"
                  "\n-ADqtl      1    Number of QTL with additive by dominance effects"
                  "\n-DAqtl      0    Number of QTL with dominance by additive effects"
                  "\n-DDqtl      0    Number of QTL with dominance by dominance effects"
                  "\n________________"
                  "\n-Total      5    Number of parameters in this model"
                  "\n-Maximum    6    Number of parameters allowed in this model (2sqrt(n))"
                  "\n#\n#   Here is a summary of the QTL "
                  "\n-----------------------------------------------------------------------------"
                  "---------"
                  "\n                   Position (Main effect)                 Epistatic effect "
                  "Position   "
                  "\n                   -----------------------------   -----------------------"
                  "------------"
                  "\n QTL Effect Value     C   M      c1         c2     (QTL) (C)   (M)     (c1)"
                  "       (c2) "
                  "\n-s" +
                  first_row +
                  "\n   2   A   -0.250     2   1 0.04758129 0.04758129"
                  "\n   1   D    0.750     1   1 0.00000000 0.09063462"
                  "\n   1   AA   0.500     1   1 0.00000000 0.09063462    2    2     1  0.04758129 "
                  "0.04758129"
                  "\n   2   AD  -0.125     2   1 0.04758129 0.04758129    1    1     1  0.00000000 "
                  "0.09063462"
                  "\n-e" +
                  rule + rule +
                  "\n\tThe Initial Model is\n#\n\n\nNo QTL found at this stage...\n\n" + rule);
    const auto line = [](char character) { return "\n" + std::string(85, character); };
    // The LOD column is the LR times 0.217: 3.54518 * 0.217 = 0.769304. The row of the tested term
    // is the one from the summary, followed by the criteria with and without the term.
    EXPECT_EQ(read_file("b.mim"),
              settings +
                  "\n-params          5    Number of parameters in initial model"
                  "\n-modelfile   a.mqt  \n#   current LR 38.270298"
                  "\nchrom  mark  position         IC          LR\n-s"
                  "\n    1    1    2.50000        31.49      6.7803"
                  "\n    2    1    5.00000       704.27   -666.0000\n-e\n" +
                  line('*') + "\n\t  This Section checks each QTL for significance" + line('=') +
                  "\n  QTL Type   Est      C   M    c1    c2    IC(k)   IC(k-1)    LR       LOD" +
                  line('-') + first_row + "  28.703   32.2482   3.54518  0.769304" + line('=') +
                  "\n\nCompleted confirmation of parameters\n\n" + line('*') + "\n\n");
    // A locus line joins the A and D terms of one QTL. QTL 2 has no D term, and its dominance is
    // written as a bare 0.0000 with fewer decimals than a fitted effect. Interactions put the
    // lower number first, so the AD term held as (2, 1) becomes "1 2 DA" here, unlike in the
    // summary, with its value unchanged.
    EXPECT_EQ(
        read_file("a.mqt"),
        "\n#\n#\n-start model\n#"
        "\n#  The model defined here is in Drovik.out format and can be used as"
        "\n#  an input model for Tambrel or for another run of Ombrisk.  Glimmet will process "
        "it as well."
        "\n#\n-t     1   is the number of traits\n#\n#"
        "\n-k    2\n# for trait -named yield which is  -number     1"
        "\n#\n#      #  ..Chrom..Markr.    .RecombiL.    .RecombiR.    .Additive.    "
        ".Dominance"
        "\n-l     1      1      1      0.0000000     0.0906346     1.5000000     0.7500000"
        "\n-l     2      2      1      0.0475813     0.0475813    -0.2500000        0.0000"
        "\n#\n#   QTL1   QTL2   Type       Value  \n#"
        "\n-i     1      2    AA         0.5000 "
        "\n-i     1      2    DA        -0.1250 "
        "\n#\n#********* ********* ********* ********* \n#"
        "\n#\n#End of this block of information\n#\n-end model\n#\n");
}

}  // namespace
}  // namespace vintara::test
