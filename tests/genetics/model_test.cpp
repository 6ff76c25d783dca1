/*
 * Writes small model and results files to disk, reads them through the library and compares
 * traits, QTL, interactions, messages and marker ranks with values worked out by hand. A model
 * text goes through read_qtl_model into a QtlModel, whose qtls count from 1 in trait order, and
 * from there to write_qtl_model, place_background_qtls or settle_qtl_positions. Damaged variants
 * come from replacing a fragment of one good text, so its wording and line order are part of the
 * expected messages.
 */
#include <cmath>

#include "genetics/model_file.h"
#include "genetics/stepwise_file.h"
#include "support/files.h"
#include "support/simulated_cross.h"

namespace vintara::test {
namespace {

using Model = InScratchFolder;

// Trait 3 stands before trait 1 and trait 2 has no block, so the reader must sort by -number and
// give trait 2 no QTL. The comment lines do matter: -number is taken from them, while an
// option-like trait name such as -elbow is passed. The -l ahead of "-start model" must not count.
// Changing a line here changes fragments and line numbers that the tests below expect.
const std::string three_traits = R"(-l before the block means nothing
-start model
-t 3
-k 1
# for trait -named -elbow which is -number 3
-l 1  2 4  0.05 0.01  -1.5 0
-k 2
# for trait -number 1
-l 1  1 1  0.01 0.02  0.5 0.25
-l 2  2 3  0.03 0.04  0.7 -0.1
-i 1 2 AA 0.3
-i 2 1 AD 0.4
-end model)";

// Trait 1 fills places 1 and 2 of qtls although its lines come last in the text, so qtls[2] is its
// second -l line, with 0.04 and -0.1.
void expect_three_traits(const QtlModel& model) {
    EXPECT_EQ(model.qtl_per_trait, (Array<int>{2, 0, 1}));
    EXPECT_EQ(model.qtls[2].r_right, 0.04);
    EXPECT_EQ(model.qtls[2].dominance, -0.1);
    EXPECT_EQ(qtls_of_trait(model, 3)[0].additive, -1.5);
    EXPECT_EQ(model.epistasis[1].epi_aa_dd, (Matrix<double>{{0, 0}, {0.3, 0}}));
    // The pair 2 1 with AD lands at row 0, column 1, counted from 0, whereas 1 2 with AA lands at
    // row 1, column 0. A mix-up of the pair's order would move a value across the diagonal.
    EXPECT_EQ(model.epistasis[1].epi_ad_da, (Matrix<double>{{0, 0.4}, {0, 0}}));
}

// The estimates are written first and carry -t, -k and -i lines too, so the second read has to
// begin at "-start model", not at the first option it knows. The trait names equal options: "-end"
// as the name of trait 3 must not close the block.
TEST_F(Model, IsReadAndWrittenBackBehindAReport) {
    write_file("a.qtl", with_crlf(three_traits));
    const QtlModel model = read_qtl_model("a.qtl");
    expect_three_traits(model);

    OutputFile file = create_output("b.qtl");
    write_qtl_model(model, {}, ModelLayout::lr_estimates, file);
    write_qtl_model(model, {"-k", "-l", "-end"}, ModelLayout::model_block, file);
    close_file(file);
    // The input said 2 1 AD; with the lower QTL number first, the same 0.4 is 1 2 DA.
    EXPECT_TRUE(contains(read_file("b.qtl"), "\n-i     1      2    DA         0.4000 "));
    expect_three_traits(read_qtl_model("b.qtl"));
}

// Written out by hand from the format, as a model file and as the estimates of a report.
TEST_F(Model, IsWrittenInItsLayout) {
    write_file("in.qtl", R"(-start model
-t 2
-k 2
# for trait -number 1
-l 1  1 2  0.05 0.0125  1.5 -0.25
-l 2  2 1  0.1 0.2  -0.75 0
-i 1 2 AA 0.3
-i 1 2 DA 0.4
-k 0
# for trait -number 2
-end model)");
    QtlModel model = read_qtl_model("in.qtl");
    // The model block has no columns for these three values, so they are set after reading and
    // show in the estimates alone. The second QTL keeps its zeros, which are printed as 0.0000.
    model.qtls[1].r2 = 0.125;
    model.qtls[1].tr2 = 0.5;
    model.qtls[1].s = 2.0;
    const Array<std::string> names{"yield", "height"};
    OutputFile file = create_output("out.qtl");
    write_qtl_model(model, names, ModelLayout::model_block, file);
    write_qtl_model(model, names, ModelLayout::lr_estimates, file);
    close_file(file);

    // These titles are expected for the second trait too, which has neither QTL nor interactions.
    const std::string interactions = "\n#\n#   QTL1   QTL2   Type       Value  \n#";
    const std::string second_trait =
        "\n-k     0\n# for trait -named height which is -number     2\n#";
    const std::string block_titles =
        "\n#      #  ..Chrom..Markr.    .RecombiL.    .RecombiR.    .Additive.    .Dominance";
    const std::string report_titles =
        "\n#      #  ..Chrom..Markr.    .Position.   .Test Stat.    .Additive.    .Dominance."
        "      .R2.          .TR2.        .S.";
    // The whole file is compared, so spacing and the order of the two calls count. The block puts
    // -l before its loci and closes with "-end model"; the estimates leave the -l blank and add
    // three columns.
    EXPECT_EQ(
        read_file("out.qtl"),
        "\n#  The following section is formatted just like an Drovik.out file."
        "\n#  If this is a part of an Sardeen.out file, it is here just in case"
        "\n#  you want to use it as input for Tambrel or Emtoran.   Otherwise,"
        "\n#  the information between the start and end tokens is identical to"
        "\n#  what has been written above.  If this is an Drovik.out file,"
        "\n#  disregard this note."
        "\n# "
        "\n#  Below, those lines that start with a minus sign and an l (-l)"
        "\n#  define loci, while those that start with a minus sign and an i (-i)"
        "\n#  define epistatic interactions between the loci previously defined."
        "\n#  The loci must be defined before the interactions can be defined."
        "\n#  For some experimental designs, some interactions will be ignored."
        "\n#   "
        "\n-start model"
        "\n#\n# Here is the data on the QTLS...\n#\n-t     2   is the number of traits\n#\n#"
        "\n-k     2\n# for trait -named yield which is -number     1\n#" +
            block_titles +
            "\n-l     1      1      2         0.0500        0.0125        1.5000       -0.2500"
            "\n-l     2      2      1         0.1000        0.2000       -0.7500        0.0000" +
            interactions +
            "\n-i     1      2    AA         0.3000 "
            "\n-i     1      2    DA         0.4000 "
            "\n#\n#" +
            second_trait + block_titles + interactions +
            "\n#\n#"
            "\n#End of this block of information\n#\n-end model\n#"
            "\n#\n# Here is the data on the QTLS...\n#\n-t     2   is the number of traits\n#\n#"
            "\n-k     2\n# for trait -named yield which is -number     1\n#" +
            report_titles +
            "\n       1      1      2         0.0500        0.0125        1.5000       -0.2500"
            "        0.1250        0.5000        2.0000"
            "\n       2      2      1         0.1000        0.2000       -0.7500        0.0000"
            "        0.0000        0.0000        0.0000" +
            interactions +
            "\n-i     1      2    AA         0.3000 "
            "\n-i     1      2    DA         0.4000 "
            "\n#\n#" +
            second_trait + report_titles + interactions + "\n#\n#" +
            "\n#End of this block of information\n#");
}

// With -t behind the last -i line, the trait blocks come before their count is known. The fraction
// left open as -1 is the right one of trait 3's QTL, which expect_three_traits does not look at.
TEST_F(Model, MayCountItsTraitsLastAndLeaveAFractionOpen) {
    const std::string text = replaced(replaced(three_traits, "-t 3\n", ""), "0.05 0.01", "0.05 -1");
    write_file("a.qtl", replaced(text, "-end", "-t 3\n-end"));
    expect_three_traits(read_qtl_model("a.qtl"));
    // The inserted 0.5 is read as the dominance effect, which leaves 0.25 as a surplus field.
    // Surplus text is told in a notice and reading goes on.
    expect_notices(
        "a.qtl", three_traits,
        {{"0.5 0.25", "0.5 0.5 0.25", "last field, passed over: 1 (\"0.25\" in a.qtl, line 9)"},
         {"-i 1 2", "1 2",
          "without their -l or -i, passed over: 1 (\"1 2 AA 0.3\" in a.qtl, line 11)"}},
        [] { read_qtl_model("a.qtl"); });
}

TEST_F(Model, TakesItsNumberOfTraitsFromTheDataSet) {
    write_file("a.qtl", three_traits);
    // A larger number from the data set adds traits without QTL at the end; a smaller one is an
    // error, since the model's third trait would have no data.
    EXPECT_EQ(read_qtl_model("a.qtl", 4).qtl_per_trait, (Array<int>{2, 0, 1, 0}));
    EXPECT_EQ(failure_of([] { read_qtl_model("a.qtl", 2); }),
              "a.qtl: the model has 3 traits, the data set 2");
}

TEST_F(Model, IsRefusedWhenDamaged) {
    // The messages also fix the order of the checks. With "-k 1" for trait 1, the pair 1 2 is
    // refused before the two -l lines are counted against it. Without 0.25, the next line's "-l"
    // is taken for the dominance effect, as fields are read across line ends. The counts of
    // 2000000000 must end in a message, not in an attempt to make room for them.
    expect_refusals("a.qtl", three_traits,
                    {{"-start", nullptr, "holds no \"-start model\""},
                     {"-i 2 1", nullptr, "breaks off"},
                     {"-t 3", "-t 0", "number of traits"},
                     {"-t 3", "-t 2000000000", "number of traits"},
                     {"-t 3", "-t 2", "trait 3 is outside 1..2"},
                     {"-number 1", "-number 3", "given twice"},
                     {"-number 3", "", "not followed by its trait's -number"},
                     {"-k 2", "-k 1", "no pair"},
                     {"-k 1", "-k 0", "trait 3 has 1 -l lines for its 0 QTL"},
                     {"-k 2", "-k 3", "trait 1 has 2 -l lines for its 3 QTL"},
                     {"-k 2", "-k -2", "cannot hold -2 QTL"},
                     {"-k 2", "-k 2000000000", "cannot hold"},
                     {" 0.25", "", "the dominance effect is \"-l\""},
                     {"0.03", "-0.03", "negative recombination fraction"},
                     {"-i 1 2", "-i 1 1", "no pair"},
                     {"AA", "XY", "is none of AA"}},
                    [] { read_qtl_model("a.qtl"); });
}

// Two traits have a QTL in interval 3 of chromosome 2, at fractions 0.05 and 0.02. Looking places
// up by interval alone would give both the same position.
TEST_F(Model, PlacesEveryQtlForItselfAlsoWhereTwoShareAnInterval) {
    write_file("a.qtl",
               "-start model\n-t 2\n-k 2 -number 1\n-l 1 2 3 0.05 -1 1 0\n-l 2 1 1 0.01 -1 1 0\n"
               "-k 1 -number 2\n-l 1 2 3 0.02 -1 1 0\n-end model\n");
    QtlModel model = read_qtl_model("a.qtl");
    const MarkerList list = build_marker_list(simulate_cross({}).map);
    const std::vector<BackgroundQtl> placed = place_background_qtls(model.qtls, "a.qtl", list);
    ASSERT_EQ(placed.size(), 3U);
    const struct {
        int chrom, marker, trait;
        double fraction;
    } expected[] = {{2, 3, 1, 0.05}, {1, 1, 1, 0.01}, {2, 3, 2, 0.02}};
    for (std::size_t k = 0; k < placed.size(); ++k) {
        const auto [chrom, marker, trait, fraction] = expected[k];
        EXPECT_EQ(placed[k].interval, find_interval_node(list, chrom, marker));
        EXPECT_EQ(placed[k].qtl.trait, trait);
        // Haldane's distance in morgans: a fraction of 0.05 gives -0.5 ln 0.9, about 0.0527, to
        // the right of the interval's left marker.
        const double haldane = -0.5 * std::log(1.0 - 2.0 * fraction);
        EXPECT_NEAR(placed[k].position, placed[k].interval->position + haldane, 1e-12);
    }
}

// On the 10 cM intervals of a map whose chromosomes reach 10 cM beyond their outer markers: a QTL
// 4.75 cM into an interval with the other fraction left open, one 5 cM from both markers, one at
// a chromosome's left end with its fraction rounded up, and one 4 cM beyond a last marker, the
// last two with 0.5 to the chromosome's end.
class Placement : public InScratchFolder {
protected:
    // Slots 0 and 5 are the stretches outside the outer markers. They get the fraction of an inner
    // interval to match the tail of 10 cM, and the list is built after that because it takes its
    // intervals from the map.
    Placement() {
        SimulatedCross study = simulate_cross({});
        study.map.tail = 10.0;
        for (Array<double>& fractions : study.map.intervals)
            fractions[0] = fractions[5] = fractions[1];
        list = build_marker_list(study.map);
    }

    static std::string model_text() {
        return "-start model\n-t 1\n-k 4\n-number 1\n"
               "-l 1  1 2  0.0453 -1  1 0\n-l 2  1 3  0.0476 0.0476  1 0\n"
               "-l 3  2 0  0.5 0.0907  1 0\n-l 4  2 5  0.0384 0.5  1 0\n-end model\n";
    }

    // Reads the file anew at each call, so a test can rewrite a.qtl and call again; settling
    // changes the QTL in place.
    QtlModel settled() const {
        QtlModel model = read_qtl_model("a.qtl");
        settle_qtl_positions(model.qtls, list, "a.qtl");
        return model;
    }

    MarkerList list;
};

// Rounding alone can overshoot: twice 0.0476 makes 10.004 cM and 0.0907 makes 10.008 cM, in
// intervals of 10 cM. Such fractions must stay exactly as read.
TEST_F(Placement, KeepsFractionsThatFitTheirIntervalToRounding) {
    write_file("a.qtl", model_text());
    const QtlModel model = settled();
    const QtlModel as_read = read_qtl_model("a.qtl");
    for (int j = 1; j <= 4; ++j) {
        EXPECT_EQ(model.qtls[j].r_left, as_read.qtls[j].r_left);
        EXPECT_EQ(model.qtls[j].r_right, as_read.qtls[j].r_right);
    }
}

TEST_F(Placement, RefusesAQtlThatTheFractionToItsMarkerPutsOutsideItsInterval) {
    // A fraction of 0.4 is 80 cM, and 0.5 is infinitely far under Haldane. For the QTL left of the
    // first marker, the marker that counts is the right one: 0.0909 makes 10.03 cM and is refused
    // where 0.0907 passes.
    expect_refusals(
        "a.qtl", model_text(),
        {{"0.0453 -1", "0.4 -1",
          "a.qtl, line 5: the recombination fraction 0.4 to its marker puts a QTL of trait 1 "
          "outside its interval of 10.00 cM on chromosome 1"},
         {"0.0453 -1", "0.5 -1",
          "line 5: the recombination fraction 0.5 to its marker stands for no distance"},
         {"0.5 0.0907", "0.5 0.0909", "line 7: the recombination fraction 0.0909"},
         {"0.0384 0.5", "0.2 0.5", "line 8: the recombination fraction 0.2"},
         {"1 2  0.0453", "1 7  0.0453", "line 5: a QTL of trait 1 lies in interval 7"}},
        [this] { settled(); });
}

// The fraction to the left marker holds the place; the other is the rest of the interval.
TEST_F(Placement, PlacesAQtlWhoseFractionsDisagreeByTheOneToItsMarker) {
    const char* const notice =
        "QTL whose two recombination fractions fit no place in their "
        "interval, placed by the one to the left marker, at most at the right one: 1 (a.qtl, "
        "line 6: ";
    // Fractions too large together and too small together are both told: 0.0476 with 0.0482 makes
    // 10.07 cM, 0.0 with 0.0476 just 5 cM. Unlike a lone fraction that leads outside, 0.0918
    // beside a given second one brings a notice, not a refusal.
    expect_notices("a.qtl", model_text(),
                   {{"0.0476 0.0476", "0.0476 0.2", notice},
                    {"0.0476 0.0476", "0.0918 0.0476", notice},
                    {"0.0476 0.0476", "0.0476 0.0482", notice},
                    {"0.0476 0.0476", "0.0476 0.5", notice},
                    {"0.0476 0.0476", "0.0 0.0476", notice}},
                   [this] { settled(); });
    write_file("a.qtl", replaced(model_text(), "0.0476 0.0476", "0.0476 0.2"));
    // In morgans, 0.1 less the distance of the left fraction: about 0.04998, so the 0.2 read from
    // the file becomes about 0.0476.
    const double rest = 0.1 + 0.5 * std::log(1.0 - 2.0 * 0.0476);
    EXPECT_NEAR(settled().qtls[2].r_right, 0.5 * (1.0 - std::exp(-2.0 * rest)), 1e-15);
    EXPECT_EQ(settled().qtls[2].r_left, 0.0476);

    // Beyond the interval of 10 cM, the QTL stands at its right marker.
    write_file("a.qtl", replaced(model_text(), "0.0476 0.0476", "0.0918 0.0476"));
    EXPECT_NEAR(settled().qtls[2].r_left, 0.5 * (1.0 - std::exp(-0.2)), 1e-15);
    EXPECT_EQ(settled().qtls[2].r_right, 0.0);
}

using StepwiseFile = InScratchFolder;

// A later run replaces the ranks of an earlier one.
TEST_F(StepwiseFile, GivesTheRanksOfTheLatestSectionOfThatMethodAndTrait) {
    write_file("a.sr", R"(-FB analysis for -trait 2 -start 1 1 1 9.0 50 -end
-Emtoran peaks for -trait 1 named -protein ---- -start 2 2 1 0.1 0.2 -end
-FB analysis for -trait 1 ---- -start 1 2 3 4.5 50   9 9 2 4.0 49   2 5 1 8.0 48 -end
-FB analysis for -trait 1 ---- -start 1 3 1 4.5 50 -end)");
    MarkerList list = build_marker_list(simulate_cross({}).map);
    EXPECT_EQ(notices_of([&] {
                  EXPECT_EQ(
                      read_stepwise_ranks("a.sr", stepwise_method::forward_backward, 1, list).count,
                      1);
              }),
              "sections of results files that a later run wrote again, passed over: 1 (a.sr, "
              "line 3, for the one at line 4)\n");
    EXPECT_EQ(read_stepwise_ranks("a.sr", stepwise_method::converted_peaks, 1, list).count, 1);
    // Both reads mark the same list, and the second leaves the first one's rank standing. With
    // five markers a chromosome, marker 3 of chromosome 1 is entry 2 and marker 2 of chromosome 2
    // is entry 6.
    std::vector<int> ranks;
    for (const MarkerNode& node : list) ranks.push_back(node.rank);
    EXPECT_EQ(ranks, (std::vector{0, 0, 1, 0, 0, 0, 1, 0, 0, 0}));
    // A file without the wanted section and a file that does not exist are told apart; b.sr is
    // never written.
    EXPECT_EQ(read_stepwise_ranks("a.sr", stepwise_method::forward, 1, list).source,
              StepwiseRanks::Source::no_section);
    EXPECT_EQ(read_stepwise_ranks("b.sr", stepwise_method::forward, 1, list).source,
              StepwiseRanks::Source::no_file);
}

}  // namespace
}  // namespace vintara::test
