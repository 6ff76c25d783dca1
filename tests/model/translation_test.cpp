/*
 * Checks how hand-written QTL files are read and translated into model files, mostly by running
 * Drovik in a scratch folder that holds a simulated study. One shared text, hand_written, feeds
 * four of the six tests: it goes in whole, through a pipe, or with a piece replaced to provoke a
 * notice or a refusal. Where two runs must agree, their files are compared from "-start model" on.
 * The position and notice tests call read_hand_written_qtls directly on the map in memory.
 */
#include <cmath>

#include "genetics/model_file.h"
#include "model/hand_written_file.h"
#include "support/files.h"
#include "support/programs.h"
#include "support/simulated_cross.h"

namespace vintara::test {
namespace {

// The -skip line hides a -start and an -end that would otherwise come before the real block. Trait
// 2 is named "-width", like an option, and has no QTL; yield puts its count and both loci on one
// line. Each -trait line moves on to the next trait, so the bare ones stand for -width and yield.
// Three interactions of height must be passed over: XY is no type, there is no QTL 4, and 2 2
// pairs a locus with itself.
const std::string hand_written = R"(# -filetype qtls.inp
-Units cM
-names yes
-skip  -start junk 5 -end  -unskip
-start qtls 3
height 3
  1  25  0.75  -0.5
  2   4  -1    0
  2  33  2.5   0.25
-width 0
yield 2  1 12 1 0  2 38 3 1
-stop qtls
-interactions
-trait height
  1 2 AA 0.3
  1 3 AD 0.4
  3 2 AD 0.5
  1 2 XY 9
  1 4 DD 9
  2 2 DD 9
-trait
-trait
  1 2 DDx -0.6
-stop
-end
-start junk
)";

// Haldane's map function, from a distance to a recombination fraction: 5 cM gives 0.5 * (1 -
// exp(-0.1)) = 0.0476, and long distances approach 0.5.
double haldane(double centimorgans) {
    return 0.5 * (1.0 - std::exp(-0.02 * centimorgans));
}

// Leaves out the header, whose -filetype line may differ between files that hold the same model.
std::string model_block(const std::string& name) {
    return text_from(read_file(name), "-start model");
}

// Two chromosomes with markers at 0, 10, ... 40 cM.
class Translation : public InScratchFolder {
protected:
    // The member study is declared below but is already initialised when the constructor's body
    // runs.
    Translation() { write_study(study); }

    SimulatedCross study = simulate_cross({.individuals = 1});
};

TEST_F(Translation, AHandWrittenFileBecomesAModelFile) {
    write_file("qtls.inp", hand_written);
    ASSERT_TRUE(succeeds("Drovik -i qtls.inp"));
    const std::string text = read_file("vintara.qtl");
    EXPECT_TRUE(contains(text, "-filetype Drovik.out"));
    EXPECT_TRUE(contains(text, "-k     0\n# for trait -named -width which is -number     2"));
    // At 25 cM the first QTL lies 5 cM from markers 3 and 4, hence 0.0476 twice; at 4 cM the
    // second lies 4 and 6 cM from its flanks, hence 0.0384 and 0.0565. The input's "3 2 AD" comes
    // out as "2 3 DA": the lower number goes first, so the type is turned round with it. The
    // closing "#" shows that the three unusable interactions left no line.
    EXPECT_TRUE(
        contains(text,
                 "\n-l     1      1      3         0.0476        0.0476        0.7500       -0.5000"
                 "\n-l     2      2      1         0.0384        0.0565       -1.0000        0.0000"
                 "\n-l     3      2      4         0.0291        0.0653        2.5000        0.2500"
                 "\n#\n#   QTL1   QTL2   Type       Value  \n#"
                 "\n-i     1      2    AA         0.3000 "
                 "\n-i     1      3    AD         0.4000 "
                 "\n-i     2      3    DA         0.5000 \n#"));
    EXPECT_EQ(epistatic_effect(read_qtl_model("vintara.qtl"), 3, 1, 2, Interaction::DD), -0.6);

    // The same text with CRLF line ends must give the same model, so no carriage return may stick
    // to a name or a number.
    ASSERT_TRUE(succeeds("sed 's/$/\\r/' qtls.inp >crlf.inp && Drovik -i crlf.inp -o crlf.qtl"));
    EXPECT_EQ(model_block("crlf.qtl"), model_block("vintara.qtl"));
}

TEST_F(Translation, PositionsFindTheirIntervals) {
    // Without a -Units line positions count in Morgans, so 0.22 means 22 cM: 2 cM past marker 3
    // and 8 cM before marker 4. A position on an inner marker closes the interval to its left, as
    // 30 does with marker 3 and a right fraction of 0. Beyond the last marker, 40.1 is moved to
    // marker 5 with 1e-5 on both sides. With a 5 cM flank the markers start at 5, so 3 falls in
    // interval 0 and 22 lies 7 cM past marker 2.
    const struct {
        const char *units, *position;
        double left_flank;  // cM
        int marker;
        double r_left, r_right;
    } cases[] = {
        {"", "0.22", 0, 3, haldane(2), haldane(8)},
        {"-Units Morgans", "0.22", 0, 3, haldane(2), haldane(8)},
        {"-U", "22", 0, 3, haldane(2), haldane(8)},
        {"-U", "0", 0, 1, 0.0, haldane(10)},
        {"-U", "10", 0, 1, haldane(10), 0.0},
        {"-U", "30", 0, 3, haldane(10), 0.0},
        {"-U", "40", 0, 4, haldane(10), 0.0},
        {"-U", "40.1", 0, 5, 1e-5, 1e-5},
        {"-U", "3", 5, 0, haldane(3), haldane(2)},
        {"-U", "22", 5, 2, haldane(7), haldane(3)},
    };
    for (const auto& [units, position, left_flank, marker, r_left, r_right] : cases) {
        SCOPED_TRACE(position);
        // The flank is stored twice, as a length in cM and as the recombination fraction of
        // interval 0, and the two have to agree.
        study.map.tail = left_flank;
        study.map.intervals[1][0] = haldane(left_flank);
        // With "-names No" the number of QTL follows the number of traits directly, with no name
        // between them.
        write_file("q", std::string(units) + " -names No -start qtls 1 1 1 " + position + " 2 0");
        InputFile file = open_input("q");
        const QtlRecord qtl = read_hand_written_qtls(study.map, file).qtls[1];
        EXPECT_EQ(qtl.chrom, 1);
        EXPECT_EQ(qtl.marker, marker);
        EXPECT_NEAR(qtl.r_left, r_left, 1e-12);
        EXPECT_NEAR(qtl.r_right, r_right, 1e-12);
        EXPECT_EQ(qtl.dominance, 0.0);
    }
}

TEST_F(Translation, TheModelsOfOtherProgramsComeThroughUnchanged) {
    ASSERT_TRUE(succeeds("Drovik -s 2024 -t 2 -q 5 -d 4 -E 0.5"));
    for (const char* kind : {"Drovik.out", "Sardeen.out", "Ombrisk.out"}) {
        // Only the program named in the header changes, so the model read back must equal the one
        // first written.
        write_file("own", replaced(read_file("vintara.qtl"), "Drovik.out", kind));
        ASSERT_TRUE(succeeds("Drovik -i own -o back"));
        EXPECT_TRUE(contains(read_file("back"), "-filetype Drovik.out"));
        EXPECT_EQ(model_block("back"), model_block("vintara.qtl"));
    }
    const Outcome shown = run("Drovik -i own -o - -A -V");
    EXPECT_TRUE(contains(shown.out, "-filetype Drovik.out"));
    EXPECT_TRUE(contains(shown.out, model_block("own")));
}

TEST_F(Translation, TheInputMayBeAPipe) {
    write_file("qtls.inp", hand_written);
    ASSERT_TRUE(succeeds("Drovik -i qtls.inp"));
    // A pipe cannot be rewound, so the kind of file has to be recognised without reading the input
    // a second time.
    ASSERT_TRUE(succeeds("cat qtls.inp | Drovik -i /dev/stdin -o piped.qtl"));
    EXPECT_EQ(model_block("piped.qtl"), model_block("vintara.qtl"));
    // The writer runs in the background because opening a fifo blocks until its other end is
    // opened too. The timeout turns a reader that waits for a second writer into a failure. The 5
    // QTL are 3 + 0 + 2 over the three traits.
    ASSERT_TRUE(
        succeeds("mkfifo fifo; cat piped.qtl >fifo & timeout 60 Drovik -i fifo -o again.qtl"));
    EXPECT_EQ(read_qtl_model("again.qtl").qtls.size(), 5);
}

TEST_F(Translation, WhatIsMovedOrPassedOverDrawsANotice) {
    expect_notices("q", replaced(hand_written, "  1 2 XY 9\n  1 4 DD 9\n  2 2 DD 9\n", ""),
                   {{"-Units cM", "", "moved to its last marker: 5 (\"25\" in q, line 7)"},
                    {"38 3 1", "38 3 3 1", "last field, passed over: 1 (\"1\" in q, line 11)"},
                    {"1 3 AD", "1 AD", "no interaction of the trait's QTL, passed over: 1"},
                    {"-interactions", "", "outside a block of interactions, passed over: 3"}},
                   [this] {
                       InputFile file = open_input("q");
                       read_hand_written_qtls(study.map, file);
                   });
}

TEST_F(Translation, ADamagedInputIsRefusedAndTheOutputStays) {
    write_file("qtls.inp", hand_written);
    ASSERT_TRUE(succeeds("Drovik -i qtls.inp"));
    const std::string model = read_file("vintara.qtl");
    const auto damaged = [](const char* from, const char* to) {
        return replaced(hand_written, from, to);
    };
    // A count is not believed before the data bear it out: with 2147483647 QTL announced, reading
    // goes on past the two real loci until "-stop" stands where a chromosome should. The next
    // value, 2147483648, no longer fits a 32-bit int. The last two cases damage the translated
    // model instead of the hand-written text, and so reach the reader of model files.
    const std::pair<std::string, const char*> cases[] = {
        {damaged("qtls.inp", "cross.inp"), "its -filetype is none of"},
        {damaged("# -filetype qtls.inp", ""),
         "bad: has no -filetype line: a hand-written QTL file needs a line such as \"# -filetype "
         "qtls.inp\" before its data"},
        {"\n", "bad: is empty"},
        {damaged("-unskip", ""), "has no -start block"},
        {damaged("qtls 3", "qtls 0"), "line 5: the number of traits"},
        {damaged("qtls 3", "qtls 2147483648"), "the number of traits"},
        {damaged("height 3", "height -3"), "negative number of QTL"},
        {damaged("yield 2", "yield 2147483647"), "a chromosome is \"-stop\""},
        {damaged("38 3 1", "38 3"), "a dominance effect is \"-stop\""},
        {damaged("0.75", "0,75"), "an additive effect is \"0,75\", not a number"},
        {damaged("AA 0.3", "AA"), "the effect of the interaction is not a number"},
        {hand_written.substr(0, hand_written.find("0.75")), "ends where an additive effect"},
        {damaged("2   4", "3   4"), "line 8: the map has no chromosome 3"},
        {damaged("2   4", "2  -4"), "the position -4 is negative"},
        {damaged("-names", "-interactions"), "before their loci"},
        {damaged("-trait height", ""), "before the first -trait line"},
        {damaged("-trait\n", "-trait\n-trait\n"), "one -trait line too many"},
        {damaged("-trait height", "-trait yield"), "heads the interactions of trait 1"},
        {damaged("-trait\n", "-trait 3\n"), "\"-trait 3\" heads the interactions of trait 2"},
        {replaced(model, "1      1      3", "1      1      6"), "which the map lacks"},
        {replaced(model, "-end model", ""), "breaks off"},
    };
    for (const auto& [text, reason] : cases) {
        write_file("bad", text);
        EXPECT_TRUE(is_refused("Drovik -i bad", reason));
    }
    EXPECT_TRUE(contains(read_file("vintara.log"), "Had trouble reading the QTL data from bad\n"));
    EXPECT_TRUE(is_refused("Drovik -i absent", "absent: cannot be read"));
    EXPECT_TRUE(is_refused("Drovik -m absent.map", "absent.map: cannot be read"));
    EXPECT_TRUE(is_refused("Drovik -o /dev/full", "cannot be written"));
    // None of the refused runs, including those that fail on the map or on the output, may have
    // touched the model written at the start.
    EXPECT_EQ(read_file("vintara.qtl"), model);
}

}  // namespace
}  // namespace vintara::test
