// From hand-made curves to the report, the model block and the nearest markers.
#include <algorithm>
#include <cmath>
#include <filesystem>

#include "base/text.h"
#include "estimation/peaks.h"
#include "genetics/model_file.h"
#include "support/files.h"
#include "support/programs.h"
#include "support/simulated_cross.h"

namespace vintara::test {
namespace {

// With a threshold of 5, a flat top counts once, at its last position: 1 7 7 6 6 5.5 gives
// position 2, and the shelf of 6 on the way down is no top. An end of the curve can be a peak with
// a single neighbour, as in 9 8 1 6, and a lone position with none. A curve that just reaches 5
// gives nothing.
TEST(Peaks, AreTheTopsAboveTheThreshold) {
    struct Case {
        std::vector<double> curve;
        std::vector<int> peaks;
    };
    const Case cases[] = {
        {{1, 6, 2, 7, 3}, {1, 3}},   {{9, 8, 1, 6}, {0, 3}}, {{6}, {0}},         {{1, 5, 1}, {}},
        {{1, 7, 7, 6, 6, 5.5}, {2}}, {{6, 6, 8, 8}, {3}},    {{-666, -666}, {}},
    };
    for (const auto& [curve, peaks] : cases) {
        emnode node;
        for (const double lr : curve) {
            // The size is read before the row goes in, so a row's marker is its index in the curve
            // and the marker of a peak tells where it was found.
            node.rows.push_back(
                {{.marker = static_cast<int>(node.rows.size())}, Array<double>(1, 18, lr)});
        }
        std::vector<int> found;
        for (const QtlRecord& peak : emnode_QTLs(node, 1, 5.0)) found.push_back(peak.marker);
        EXPECT_EQ(found, peaks) << testing::PrintToString(curve);
    }
}

// Fields count from 1 and `site` supplies the first three, chromosome, marker and position in
// Morgans, so the values start at field 4.
struct Row {
    const char* site;
    double lr;  // field f holds lr + f / 100
};

// Gives every value of a row its own decimals, so that a number in the output betrays the column
// it was read from: an `lr` of 10 becomes 10.04 in field 4 and 10.21 in field 21. Expected
// statistics therefore lie 0.04 above the `lr` that a test names. Without rows the section is just
// a head and an end.
std::string section(int model, int trait, const char* cross, const std::vector<Row>& rows) {
    std::string text = formatted("-Model %d\n-trait %d\n-cross %s Cross\n-s", model, trait, cross);
    for (const auto& [site, lr] : rows) {
        text += formatted("\n%s", site);
        for (int field = 4; field <= 21; ++field) text += formatted(" %.2f", lr + field / 100.0);
    }
    return text + "\n-e\n";
}

// Two chromosomes of three markers 10 cM apart, with flanking stretches of 10 cM.
class Estimating : public InScratchFolder {
protected:
    Estimating() {
        SimulatedCross study = simulate_cross({.individuals = 5, .markers = 3, .traits = 2});
        // The second name starts with a dash, like the options in these files, and must still come
        // through as a name.
        study.map.trait_names = {"yield", "-height"};
        study.map.tail = 10.0;
        for (Array<double>& fractions : study.map.intervals) {
            // Slots 0 and 3 are the stretches before the first marker and after the third. With
            // the fraction of an inner interval in them, the markers stand at 10, 20 and 30 cM and
            // the chromosome ends at 40 cM.
            fractions[0] = fractions[3] = fractions[1];
        }
        write_study(study);
    }

    // The report's rows of the first trait.
    static Table report() { return table_between(read_file("vintara.sdn"), ".S.\n", "\n#"); }
};

TEST_F(Estimating, ReadsTheColumnsOfTheSectionsOwnCross) {
    struct Case {
        const char* cross;
        int hypothesis;
        std::vector<int> fields;  // LR, additive, dominance, R2, TR2, S
    };
    const Case cases[] = {
        {"B1", 2, {4, 7, 9, 5, 6, 8}},      {"T(B2)SF3", 31, {4, 7, 9, 5, 6, 8}},
        {"SF2", 1, {4, 8, 10, 15, 18, 21}}, {"RF3", 2, {5, 8, 10, 14, 17, 20}},
        {"SF2", 3, {6, 8, 10, 13, 16, 19}}, {"T(D3)SF2", 10, {4, 8, 10, 15, 18, 21}},
    };
    // Without this file, the type of cross has to come from the section itself.
    std::filesystem::remove("vintara.cro");
    for (const auto& [cross, hypothesis, fields] : cases) {
        SCOPED_TRACE(formatted("%s, hypothesis %d", cross, hypothesis));
        write_file("vintara.em", section(3, 1, cross, {{"1 1 0.1201", 10.0}}));
        ASSERT_TRUE(succeeds(formatted("Sardeen -H %d", hypothesis)));
        const std::vector<double> row = report().at(0);
        // Number, chromosome, marker and position fill indices 0 to 3 of a report row, so the six
        // estimates start at 4. The additive effect of B1 comes from field 7 and must read 10.07;
        // that of SF2 under hypothesis 1 comes from field 8 and must read 10.08.
        for (int k = 0; k < 6; ++k) EXPECT_NEAR(row.at(4 + k), 10.0 + fields[k] / 100.0, 1e-9);
    }
    // Turning the option into a # leaves a section that does not tell its cross, which must be
    // refused and not guessed.
    write_file("vintara.em", replaced(section(3, 1, "SF2", {}), "-cross", "#"));
    EXPECT_TRUE(is_refused("Sardeen", "names the cross"));
}

TEST_F(Estimating, WritesEveryPeakAsAQtlAndItsNearestMarker) {
    // The second section's peak lies beyond every position that centiMorgans can hold.
    write_file("vintara.em", section(3, 2, "B1", {{"2 3 0.3801", 8.0}}) +
                                 section(3, 2, "B1", {{"1 2 1e307", 8.0}}) +
                                 section(6, 1, "B1", {{"1 1 0.1001", 9.0}}) +
                                 section(3, 3, "B1", {{"1 1 0.1001", 9.0}}) +
                                 section(3, 1, "B1", {{"2 1 0.2003", 7.0}, {"3 1 0.1001", 7.0}}) +
                                 section(3, 1, "B1",
                                         {{"1 0 0.0101", 5.0},
                                          {"1 1 0.1001", 1.0},
                                          {"1 1 0.1701", 6.0},
                                          {"1 2 0.2001", 1.0},
                                          {"1 2 0.2201", 4.0},
                                          {"1 3 0.3001", 1.0}}));
    // Trait 1 gets its four QTLs from two sections: 5.04, 6.04 and 4.04 on chromosome 1 and 7.04
    // on chromosome 2, all above 3.84. The section of model 6 adds none, although its 9.04 is the
    // highest.
    const Outcome outcome = run("Sardeen -A");
    EXPECT_TRUE(contains(outcome.out,
                         "\n\nSignificance level for LR statistic is 3.840000"
                         "\nNumber of QTLs for Trait 1: 4\nNumber of QTLs for Trait 2: 1\n"));
    // Chromosome 1 comes first in the report although its section stands last in the file, so the
    // second row is the peak at 0.1701 Morgans, or 17.01 cM.
    EXPECT_EQ(report().at(1).at(3), 17.01);
    EXPECT_TRUE(contains(read_file("vintara.log"), "trait 3 is passed over"));
    EXPECT_TRUE(contains(read_file("vintara.log"), "chromosome 3, marker 1 is passed over"));
    EXPECT_TRUE(contains(read_file("vintara.log"), "chromosome 1, marker 2 is passed over"));
    EXPECT_TRUE(is_all_finite(read_file("vintara.sdn")));

    const QtlModel model = read_qtl_model("vintara.sdn");
    ASSERT_EQ(model.qtl_per_trait, (Array<int>{4, 1}));
    // QTLs are numbered from 1 here. The second lies 0.0701 Morgans past marker 1, at 0.10, and
    // 0.0299 before marker 2, at 0.20; Haldane's function turns these distances into recombination
    // fractions.
    EXPECT_NEAR(model.qtls[2].r_left, 0.5 * (1.0 - std::exp(-2.0 * 0.0701)), 1e-4);
    EXPECT_NEAR(model.qtls[2].r_right, 0.5 * (1.0 - std::exp(-2.0 * 0.0299)), 1e-4);
    // Its row names marker 1, whose interval ends at 0.20, but the position is 0.2003: the
    // distance left would be negative and is held at zero.
    EXPECT_EQ(model.qtls[4].r_right, 0.0);  // the peak lay beyond its interval

    // The third peak shares its marker with the second; two lie nearer to a chromosome's end.
    const std::string ranks = read_file("vintara.sr");
    // Starts at the heading of one trait, so that the first -start after it opens that trait's own
    // table. Cutting the rows to three columns leaves chromosome, marker and number of the QTL. A
    // heading that is not there makes substr throw.
    const auto markers = [&](const char* head) {
        Table rows = table_between(ranks.substr(ranks.find(head)), "-start", "-end");
        for (std::vector<double>& row : rows) row.resize(3);
        return rows;
    };
    EXPECT_EQ(
        markers(
            "\n-Emtoran model 3 peaks converted to nearest markers for -trait 1 named yield \n"),
        (Table{{1, 1, 1}, {1, 2, 2}, {2, 2, 4}}));
    // The peak at 38.01 cM is nearer to the end at 40 than to marker 3 at 30, yet an end is no
    // marker. The numbers of the QTLs start again at 1 for each trait.
    EXPECT_EQ(markers("-trait 2 named -height"), (Table{{2, 3, 1}}));
}

TEST_F(Estimating, TakesAndKeepsALodThreshold) {
    write_file("vintara.em", section(3, 1, "B1", {{"1 1 0.1001", 9.0}, {"2 1 0.1001", 10.0}}));
    // An LOD is the LR divided by 2 ln 10, about 4.605. The peak of 9.04 comes to 1.963 and falls
    // short of 2, while 10.04 comes to 2.1802 and stays.
    ASSERT_TRUE(succeeds("Sardeen -L 1 -S 2"));
    ASSERT_EQ(report().size(), 1U);
    EXPECT_NEAR(report()[0][4], 10.04 / (2.0 * std::log(10.0)), 1e-4);
    EXPECT_TRUE(contains(read_file("vintara.sdn"), ".LOD Score."));
    EXPECT_TRUE(contains(read_file("vintara.rc"), "-siglevel       2.0000"));
    EXPECT_TRUE(contains(read_file("vintara.rc"), "-LRmax          2.1802"));
}

// The resource file keeps -S without its unit: read under another -L, the number counts in the
// other one.
TEST_F(Estimating, TellsAThresholdOfTheResourceFileReadUnderAnotherUnit) {
    write_file("vintara.em", section(3, 1, "B1", {{"1 1 0.1001", 9.0}}));
    const char* const from_lod =
        "Notice: thresholds of the resource file read under another -L than they were written "
        "with: 1 (first: -S 3 of vintara.rc, written under -L 1 as LOD 3 (LR 13.8155), is taken "
        "under -L 0 as LR 3 (LOD 0.651442))";
    // The order of the runs matters, as each leaves its -L and -S in vintara.rc for the next. The
    // peak of 9.04 is an LOD of 1.963: below 3 as an LOD, but above 3 as an LR, so the same number
    // first hides it and then lets it through.
    ASSERT_TRUE(succeeds_quietly("Sardeen -L 1 -S 3"));
    EXPECT_EQ(read_qtl_model("vintara.sdn").qtl_per_trait, (Array<int>{0, 0}));
    EXPECT_TRUE(gives_notice("Sardeen -L 0", from_lod));
    EXPECT_EQ(read_qtl_model("vintara.sdn").qtl_per_trait, (Array<int>{1, 0}));
    EXPECT_TRUE(gives_notice("Sardeen -L 1",
                             "written under -L 0 as LR 3 (LOD 0.651442), is taken "
                             "under -L 1 as LOD 3 (LR 13.8155))"));
    // No notice is due when the unit stays as it was, nor when it changes together with an -S on
    // the command line.
    for (const char* options : {"-L 1", "-L 0 -S 3", "-L 0"}) {
        EXPECT_TRUE(succeeds_quietly(formatted("Sardeen %s", options))) << options;
    }
}

// A run with nothing to estimate says so, once, and exits as done.
TEST_F(Estimating, TellsNoPeakFromNoResults) {
    write_file("vintara.em", section(3, 1, "B1", {{"1 1 0.1001", 9.0}}));
    write_file("empty.em", "#   1   -filetype Emtoran.out \n");
    const std::pair<const char*, const char*> cases[] = {
        {"-M 6", "of another model: 1 (first: trait 1 has model 3 in vintara.em, not 6)"},
        {"-M 3 -z absent.em",
         "there is no scan of their model to read: 1 (first: there is no "
         "absent.em)"},
        {"-M 3 -z empty.em",
         "there is no scan of their model to read: 1 (first: empty.em holds "
         "no scan of traits 1 to 2 under model 3)"},
    };
    for (const auto& [options, notice] : cases) {
        SCOPED_TRACE(options);
        // Removed before each case, so that a report left by an earlier run cannot stand in for
        // this one's.
        std::filesystem::remove("vintara.sdn");
        const Outcome outcome = run(formatted("Sardeen -A -V %s", options));
        EXPECT_EQ(outcome.exit_code, 0);
        EXPECT_EQ(std::ranges::count(outcome.err, '\n'), 1) << outcome.err;
        EXPECT_TRUE(contains(outcome.err, notice)) << outcome.err;
        EXPECT_FALSE(contains(outcome.out, "Can't open"));
        EXPECT_FALSE(contains(read_file("vintara.sdn"), "-t "));
        EXPECT_EQ(read_file("vintara.sr"), "");
    }
    // Here a scan is read and merely has no peak, so nothing is told. As an LR the threshold would
    // be about 4.6e308, more than a double holds, and it must still act as one that no peak
    // reaches.
    ASSERT_TRUE(succeeds_quietly("Sardeen -z vintara.em -S 1e308 -L 1"));
    EXPECT_EQ(read_qtl_model("vintara.sdn").qtl_per_trait, (Array<int>{0, 0}));
}

TEST_F(Estimating, SaysWhenATraitHasOnlySectionsOfAnotherModel) {
    const std::vector<Row> rows{{"1 1 0.1001", 9.0}};
    // Trait 1 has a section of the wanted model beside one of another, which is enough to keep the
    // run quiet.
    const std::string first = section(3, 1, "B1", rows) + section(6, 1, "B1", rows);
    write_file("vintara.em", first);
    EXPECT_TRUE(succeeds_quietly("Sardeen -M 6"));
    write_file("vintara.em", first + section(3, 2, "B1", rows) + section(3, 2, "B1", rows));
    // Two sections of trait 2 count as one, since the notice counts traits. The model 6 that it
    // names is the one given to the run before.
    EXPECT_TRUE(gives_notice(
        "Sardeen", "all of another model: 1 (first: trait 2 has model 3 in vintara.em, not 6)"));
}

TEST_F(Estimating, RefusesDamagedResultsAndHarmsNothing) {
    const std::string sound = section(3, 1, "B1", {{"1 1 0.1001", 9.0}, {"1 1 0.1201", 8.0}});
    // Line ends of the other kind must read the same; the sound run also supplies the outputs to
    // compare with.
    write_file("vintara.em", with_crlf(sound));
    ASSERT_TRUE(succeeds("Sardeen"));
    ASSERT_EQ(report().size(), 1U);
    const std::string written = read_file("vintara.sdn") + read_file("vintara.sr");
    // A null `to` cuts the file off where `from` begins, once between two rows and once inside a
    // row. An empty one drops a value and leaves the row one short.
    const Damage damages[] = {{"\n1 1 0.12", nullptr, "breaks off"},
                              {" 8.10", nullptr, "breaks off in the section of trait 1"},
                              {" 9.10", "", "not a whole number"},
                              {"9.04", "nan", "not a number"},
                              {"-trait 1", "-trait one", "not a whole number"}};
    for (const auto& [from, to, reason] : damages) {
        write_file("vintara.em",
                   to ? replaced(sound, from, to) : sound.substr(0, sound.find(from)));
        EXPECT_TRUE(is_refused("Sardeen", reason));
        // A refused run must leave both outputs as the sound run wrote them, so the input has to
        // be judged before either is replaced.
        EXPECT_EQ(read_file("vintara.sdn") + read_file("vintara.sr"), written);
    }
}

}  // namespace
}  // namespace vintara::test
