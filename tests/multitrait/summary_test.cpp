// Sardeen's summary of Pelloran's results.
#include <algorithm>
#include <array>

#include "multitrait_study.h"

namespace vintara::test {
namespace {

// GoogleTest constructs the fixture anew for each test, so the study is written before the body of
// each test runs. Tests that need other traits write a second study, and those on the form of the
// table write the result files themselves.
class MultitraitSummary : public InScratchFolder {
protected:
    MultitraitSummary() {
        // One QTL at 24.0 on chromosome 2 acts on traits 1 and 3 with opposite signs and leaves
        // trait 2 alone. The single dominance effect, 0.5, belongs to trait 1; the others are
        // expected as 0.
        write_study(simulate_cross({.cross = "SF2",
                                    .individuals = 300,
                                    .traits = 3,
                                    .qtls = {{2, 24.0, {1.0, 0.0, -0.8}, {0.5}}},
                                    .noise = 0.5,
                                    .noise_correlation = 0.4}));
    }

    // The estimation results from the summary's title on.
    static std::string summary(const std::string& options) {
        // ASSERT_TRUE needs a function that returns void, so a failed run is only recorded here
        // and the file is read all the same.
        EXPECT_TRUE(succeeds("Sardeen " + options));
        const std::string text = read_file("vintara.sdn");
        // Where the title is missing, find gives npos, from which substr would throw. The minimum
        // turns that into the size of the text, so a file without a joint summary gives "", which
        // some tests expect.
        return text.substr(std::min(text.find("Pelloran analysis"), text.size()));
    }
};

// A section as the joint result files hold it. Rows must bring their own line ends, as "-e"
// follows them directly, while trait_lines must not end in one. Line numbers expected in messages
// depend on this layout.
std::string section(const std::string& trait_lines, int hypothesis, const std::string& rows) {
    return formatted("-window 10.00\n-background 5\n-Model 3\n%s\n-ihypo %d\n-s\n%s-e\n",
                     trait_lines.c_str(), hypothesis, rows.c_str());
}

TEST_F(MultitraitSummary, APlantedJointPeakAppearsOnceWithItsEffects) {
    // The effects in the order of the table's columns: one per trait in a1, and a before d for
    // each trait in turn in a3_and_d3.
    const std::vector<double> a1{1.0, 0.0, -0.8}, a3_and_d3{1.0, 0.5, 0.0, 0.0, -0.8, 0.0};
    // Pelloran's code and Sardeen's; every run adds a section to the same files.
    const std::pair<int, int> codes[] = {{1, 10},  {1, 1},   {14, 14}, {30, 30},
                                         {31, 31}, {32, 32}, {33, 33}, {34, 34}};
    for (const auto& [scanned, summarised] : codes) {
        SCOPED_TRACE(summarised);
        ASSERT_TRUE(succeeds(formatted("Pelloran -t 4 -d 4 -I %d", scanned)));
        const std::string text = summary(formatted("-S 445 -H %d", summarised));
        // rfind gives the last occurrence, so 0 means that the title opens the text and occurs
        // only once, although the files hold sections of earlier passes too.
        EXPECT_EQ(text.rfind("Pelloran analysis"), 0u);
        const Table peaks = table_between(text, "-\n", "\n=");
        ASSERT_EQ(peaks.size(), 1u) << text;
        EXPECT_EQ(peaks[0][0], 2);
        // The summary counts positions in units a hundred times as large as the study does, so the
        // QTL planted at 24.0 stands at 0.24.
        EXPECT_NEAR(peaks[0][1], 0.24, 0.01);
        const std::vector<double>& planted = scanned <= 14 ? a1 : a3_and_d3;
        for (std::size_t k = 0; k < planted.size(); ++k) {
            // Columns 0 to 2 hold chromosome, position and joint statistic, so effects start at 3.
            // A row that is too short makes at() throw.
            EXPECT_NEAR(peaks[0].at(3 + k), planted[k], 0.15) << text;
        }
    }
    // The joint summary is all that was asked for: there is no scan of a single trait to miss.
    const Outcome joint = run("Sardeen -A -V -S 445 -H 34");
    EXPECT_EQ(joint.err, "");
    EXPECT_FALSE(contains(joint.out, "Can't open"));
}

TEST_F(MultitraitSummary, IsFoundWhenAllThreeProgramsRunWithTheirDefaults) {
    ASSERT_TRUE(succeeds("Emtoran -d 4"));
    ASSERT_TRUE(succeeds("Pelloran -t 4"));
    EXPECT_TRUE(contains(summary(""), "summary for Model 3, Hypothesis 1."));
    // Beside it stand the estimates from Emtoran's scan of the first trait, led by the planted QTL.
    const Table peaks = table_between(read_file("vintara.sdn"), ".S.\n", "\n#");
    const auto top = std::ranges::max_element(peaks, {}, [](const auto& row) { return row.at(4); });
    ASSERT_NE(top, peaks.end());
    EXPECT_EQ(top->at(1), 2);
    // Unlike the joint table, this one gives the position in the study's own unit, hence 24.0 and
    // not 0.24.
    EXPECT_NEAR(top->at(3), 24.0, 3.0);
}

TEST_F(MultitraitSummary, AnInterruptedRunCostsNeitherTheEstimatesNorTheNextSummary) {
    ASSERT_TRUE(succeeds("Pelloran -t 4 -d 4"));
    const std::string whole = summary("-S 100");
    ASSERT_TRUE(contains(whole, "a1(3)"));
    // Cutting 200 bytes off the end of each result file takes away the closing "-e", as a run
    // stopped while writing would.
    ASSERT_EQ(run("truncate -s -200 vintara.em?").exit_code, 0);
    EXPECT_TRUE(is_refused("Sardeen", "vintara.em0: breaks off in the section to summarise"));

    // With a scan of a single trait beside the damaged joint section, there is something to
    // estimate, so the refusal above becomes a notice and the estimates are written.
    ASSERT_TRUE(succeeds("Emtoran -t 1"));
    EXPECT_TRUE(gives_notice("Sardeen", "passed over: 1 (first: vintara.em0, line 10)"));
    EXPECT_TRUE(contains(read_file("vintara.sdn"), "-end model"));
    ASSERT_TRUE(succeeds("Pelloran -t 4"));
    // The damaged section must leave no trace: after a new joint run, the summary equals the one
    // made before the cut.
    EXPECT_EQ(summary(""), whole);
}

// As with the scans of one trait, a test of one chromosome replaces that chromosome alone, and jobs
// of one chromosome each add up to the whole, whatever their order.
TEST_F(MultitraitSummary, TestsOfOneChromosomeReplaceAndAddUpByChromosome) {
    ASSERT_TRUE(succeeds("Pelloran -t 4 -d 4 -I 30"));
    const std::string whole = summary("-S 0 -H 30");
    // Chromosome 1 carries no QTL, so it needs the threshold of 0 to show a row. Without that row,
    // the comparisons below could not tell whether chromosome 1 was kept.
    ASSERT_TRUE(contains(whole, "\n     1 "));
    ASSERT_TRUE(succeeds("Pelloran -c 2 -I 30"));
    EXPECT_EQ(summary("-H 30"), whole);

    // Old results go first, so that the two jobs alone must make up the whole table. They run as
    // 2, then 1, to show that their order does not matter.
    ASSERT_EQ(run("rm vintara.em?").exit_code, 0);
    for (const char* chrom : {"2", "1"})
        ASSERT_TRUE(succeeds(formatted("Pelloran -c %s -I 30", chrom)));
    EXPECT_EQ(summary("-H 30"), whole);
    EXPECT_TRUE(succeeds_quietly("Sardeen -H 30"));
}

// A run of another list of traits fits other traits jointly: its rows may stand under no head of
// the table. Whatever the order of the runs, the table is that of the latest run's list alone.
TEST_F(MultitraitSummary, HoldsTheListOfTraitsOfTheLatestRunAlone) {
    SimulatedCross study = simulate_cross({.cross = "SF2",
                                           .individuals = 300,
                                           .traits = 3,
                                           .qtls = {{1, 24.0, {1.0, 0.0, -0.8}, {0.5}}},
                                           .noise = 0.5,
                                           .noise_correlation = 0.4});
    // Only the first two names carry a plus. With them, -t 0 fits traits 1 and 2 and -t 9 fits all
    // three, as the lists in the expected notices show.
    study.map.trait_names = {"+A", "+B", "C"};
    write_study(study);
    const auto summary_of = [](const std::vector<std::string>& runs) {
        // The -f lets the first call succeed too, when there are no result files yet.
        EXPECT_EQ(run("rm -f vintara.em?").exit_code, 0);
        for (const std::string& options : runs) EXPECT_TRUE(succeeds("Pelloran -d 4 " + options));
        return summary("-S 0");
    };
    // The two runs test different chromosomes, so neither replaces the other by chromosome. What
    // keeps them apart is the list of traits alone.
    const std::string two = "-t 0 -c 1", three = "-t 9 -c 2";
    const auto passed_over = [](const std::string& lists) {
        return "Notice: sections of joint results of another list of traits than the latest run's, "
               "passed over: 1 (first: vintara.em0, line 10 (traits " +
               lists + "))";
    };
    struct Case {
        std::vector<std::string> runs;
        std::string alone;  // the runs' summary without the passed over ones
        std::string lists;  // of the one passed over, and the latest
    };
    // In the third case the latest run has the list of the first, so chromosome 1 of the first run
    // must survive the run of two traits between them. Its empty lists skip the check of the
    // notice.
    const Case cases[] = {{{two, three}, three, "1 2, where the latest run has 1 2 3"},
                          {{three, two}, two, "1 2 3, where the latest run has 1 2"},
                          {{"-t 9 -c 0", two, three}, "-t 9 -c 0", ""}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.runs.size());
        const std::string alone = summary_of({c.alone});
        ASSERT_TRUE(contains(alone, "Pelloran analysis"));
        EXPECT_EQ(summary_of(c.runs), alone);
        if (!c.lists.empty()) {
            // This reads the files that summary_of(c.runs) left behind, so the summary of c.alone
            // has to be made before it.
            EXPECT_TRUE(gives_notice("Sardeen -S 0", passed_over(c.lists)));
        }
    }
}

// Where the joint results are all of another hypothesis, or of another model, that is the cause of
// a run without estimates, with the one to ask for.
TEST_F(MultitraitSummary, OfAnotherHypothesisOrModelAloneIsToldAsSuch) {
    ASSERT_TRUE(succeeds("Pelloran -t 4 -d 8 -I 31"));
    const std::pair<const char*, const char*> cases[] = {
        {"-H 1", "another hypothesis: 1 (first: vintara.em0 holds model 3 under -H 31, not -H 1)"},
        {"-H 31 -M 6", "another model: 1 (first: vintara.em0 holds model 3, not -M 6)"},
    };
    for (const auto& [options, cause] : cases) {
        EXPECT_TRUE(gives_notice(std::string("Sardeen ") + options,
                                 std::string("Notice: runs that estimate nothing, as the joint "
                                             "results are of ") +
                                     cause + "\n"));
    }
    EXPECT_TRUE(succeeds_quietly("Sardeen -H 31 -M 3"));
}

TEST_F(MultitraitSummary, APeakExceedsTheThresholdAndItsNeighboursOnTheChromosome) {
    // With a threshold of 4, the equal 7s are no peak, as neither exceeds the other, and the 4
    // does not exceed the threshold. The lone 20 has no neighbour to exceed and is left out. Ends
    // count: 9 and 8 on chromosome 1, and 5 on chromosome 4, exceed their one neighbour. The 6
    // that opens chromosome 3 is a peak although 20 comes just before it in the file.
    const std::vector<double> curves[] = {{9, 5, 7, 7, 2, 4, 1, 8}, {20}, {6, 5, 12, 3}, {4.5, 5}};
    std::string rows;
    for (int c = 0; c < 4; ++c) {
        for (std::size_t i = 0; i < curves[c].size(); ++i) {
            // The rows end in a carriage return and a newline, which the reader has to accept.
            rows += formatted("%d 1 m %zu %g\r\n", c + 1, i, curves[c][i]);
        }
    }
    write_file("vintara.em0", section("", 10, rows));
    EXPECT_EQ(table_between(summary("-S 4 -H 1"), "-\n", "\n="),
              (Table{{1, 0, 9}, {1, 7, 8}, {3, 0, 6}, {3, 2, 12}, {4, 1, 5}}));
    // The highest peak is 12, which does not exceed a threshold of 12, so there is no table at
    // all, not even a title.
    EXPECT_EQ(summary("-S 12"), "");
    EXPECT_EQ(summary("-S 4 -M 6"), "");
}

TEST_F(MultitraitSummary, TheTableInLodScoresWithATraitWhoseResultsAreMissing) {
    const std::string joint = section("-traits 2\n-Names\n2 -s\n3 C", 34,
                                      "1 1 m 0.1 46.0517 23.02585 0.25 -0.5\n1 1 m 0.2 9 1 2 3\n");
    write_file("vintara.em0", joint);
    // The file of trait 2 holds two hypotheses, and the 7s of hypothesis 30 must not reach the
    // table. Trait 3 has no file, so its effects are printed as 0.
    write_file("vintara.em2", section("-trait 2 Trait : -s", 30, "1 1 m 0.1 1 7 7\n") +
                                  section("-trait 2 Trait : -s", 34, "1 1 m 0.1 1 2 1.5 -2.5\n"));
    // A LOD score is the likelihood ratio statistic divided by 2 ln 10, about 4.60517: 46.0517
    // becomes 10 and 23.02585 becomes 5. The threshold is in LOD too, so 9.9 lets the row through
    // and 10.1 does not.
    const std::string table = "Pelloran analysis summary for Model 3, Hypothesis 34.\n" +
                              std::string(90, '=') +
                              "\nChrom   Pos.     JointLOD   a3(2)    d3(2)    a3(3)    d3(3)  "
                              "  LOD(GxE)      a*      d*  \n" +
                              std::string(90, '-') +
                              "\n     1  0.1000    10.0000  1.5000  -2.5000   0.0000   0.0000 "
                              "     5.0000  0.2500 -0.5000\n" +
                              std::string(90, '=') + "\n";
    EXPECT_EQ(summary("-H 34 -L 1 -S 9.9"), table);
    EXPECT_EQ(summary("-H 34 -S 10.1"), "");

    const std::string estimates = read_file("vintara.sdn");
    const std::array<const char*, 3> damages[] = {
        {"46.0517", "nan", "field 5 is \"nan\""},
        {"1 2 3\n", "1\n", "vintara.em0, line 11: field 7"},
        {"-e\n", "", "breaks off"},
        {"-traits 2", "-traits 2000000000", "the number of a trait is"},
    };
    for (const auto& [from, to, reason] : damages) {
        write_file("vintara.em0", replaced(joint, from, to));
        EXPECT_TRUE(is_refused("Sardeen -H 34", reason));
        // A refused run must leave the estimates of the previous run as they were.
        EXPECT_EQ(read_file("vintara.sdn"), estimates);
    }
}

}  // namespace
}  // namespace vintara::test
