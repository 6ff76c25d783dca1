// The programs one after the other, as a user's script would run them.
#include <cmath>

#include "base/text.h"
#include "support/files.h"
#include "support/programs.h"
#include "support/simulated_cross.h"

namespace vintara::test {
namespace {

using Chain = InScratchFolder;

// The highest peak of each chromosome's curve, as the report lists it; empty for none.
Table highest_peaks(int chromosomes) {
    Table highest(chromosomes + 1);
    for (const std::vector<double>& row : table_between(read_file("vintara.sdn"), ".S.\n", "\n#")) {
        std::vector<double>& best = highest.at(static_cast<int>(row[1]));
        if (best.empty() || row[4] > best[4]) best = row;
    }
    return highest;
}

TEST_F(Chain, FindsPlantedQtlWithEverySourceOfCofactors) {
    const CrossDesign design{.cross = "SF2",
                             .individuals = 300,
                             .chromosomes = 3,
                             .qtls = {{1, 14.0, {0.9}, {0.0}}, {3, 26.0, {-0.7}, {0.7}}},
                             .missing_markers = 0.05};
    write_study(simulate_cross(design));
    for (const char* command : {"Wirrel", "Kolvane", "Emtoran -M 6 -d 4 -r 20 -s 1"}) {
        ASSERT_TRUE(succeeds(command));
    }
    // Models 8 and 7 take what Sardeen wrote before; the threshold is that of the permutations.
    for (const int model : {6, 8, 7, 4, 5}) {
        SCOPED_TRACE(model);
        std::filesystem::remove("vintara.em");
        ASSERT_TRUE(succeeds(formatted("Emtoran -M %d", model)));
        ASSERT_TRUE(succeeds("Sardeen"));
        EXPECT_TRUE(contains(read_file("vintara.em"),
                             formatted("-Model      %6d", model == 8 ? 6 : model)));
        const Table peaks = highest_peaks(design.chromosomes);
        EXPECT_TRUE(peaks[2].empty());
        for (const PlantedQtl& qtl : design.qtls) {
            const std::vector<double>& peak = peaks[qtl.chrom];
            ASSERT_FALSE(peak.empty());
            EXPECT_NEAR(peak[3], qtl.centimorgans, 5.0);
            EXPECT_NEAR(peak[5], qtl.additive[0], 0.25);
            EXPECT_NEAR(peak[6], qtl.dominance[0], 0.3);
        }
    }
}

// A killed run may stop anywhere, and the header of the next one follows at once.
TEST_F(Chain, ASectionThatWasCutShortIsPassedOverForTheNextWholeOne) {
    const struct {
        const char *writer, *file, *reader, *result, *table_start;
    } cases[] = {{"Emtoran -M 3", "vintara.em", "Sardeen", "vintara.sdn", "\n-s"},
                 {"Kolvane", "vintara.lr", "Emtoran -M 4 -o out", "out", "pr(F)"},
                 {"Wirrel -F 0.5 -B 0.5", "vintara.sr", "Emtoran -M 6 -o out", "out", "-start"}};
    write_study(simulate_cross({.markers = 2, .qtls = {{1, 5.0, {1.0}}, {2, 5.0, {1.0}}}}));
    for (const auto& [writer, file, reader, result, table_start] : cases) {
        SCOPED_TRACE(file);
        const std::string read = formatted("rm -f out; %s -s 1", reader);
        const auto figures = [name = result] {
            const std::string text = read_file(name);
            return text.substr(text.find('\n', text.find("It is")));
        };
        ASSERT_TRUE(succeeds(formatted("rm -f %s; %s", file, writer)));
        ASSERT_TRUE(succeeds_quietly(read));
        const std::string whole = read_file(file), expected = figures();
        const std::size_t table = whole.find(table_start);

        for (std::size_t cut = 1; cut < table + 95; cut += 13) {
            write_file(file, whole.substr(0, cut) + whole);
            ASSERT_TRUE(succeeds(read)) << cut;
            EXPECT_EQ(figures(), expected) << cut;
        }
        write_file(file, whole.substr(0, table + 95));
        EXPECT_TRUE(is_refused(read, "breaks off in the section of trait 1"));
        ASSERT_TRUE(succeeds(writer));
        EXPECT_TRUE(gives_notice(
            read,
            formatted(
                "Notice: unfinished sections of results files, passed over: 1 (first: %s, line ",
                file)));
    }
}

// Permutations are of the test of all effects against none, under the scan's background.
TEST_F(Chain, AThresholdThatWasNotMadeForTheCurveIsTold) {
    write_study(simulate_cross({.cross = "SF2", .qtls = {{1, 14.0, {0.9}, {0.3}}}}));
    for (const char* command :
         {"Kolvane", "Emtoran -M 5 -w 10", "Emtoran -r 10 -s 1", "Emtoran -b 1 -s 1"}) {
        ASSERT_TRUE(succeeds(command));
    }
    ASSERT_TRUE(succeeds_quietly("Sardeen -M 5 -H 30"));
    EXPECT_TRUE(gives_notice("Sardeen -M 5 -H 31",
                             "Notice: permutation thresholds of H3 against H0 that cut the curve "
                             "of another test: 1 (first: vintara.em5c, on the curve of H3 against "
                             "H1 (-H 31))"));

    ASSERT_TRUE(succeeds("rm vintara.em; Emtoran -M 5 -w 20"));
    EXPECT_TRUE(gives_notice("Sardeen -M 5 -H 30",
                             "Notice: permutations and sums made under another background than "
                             "the scan: 2 (first: vintara.em5c has a window of 10.00 cM and 5 "
                             "background markers, the scan of trait 1 in vintara.em 20.00 cM "
                             "and 5)"));
}

// Four decimals keep three digits of an effect of 0.01 or more.
TEST_F(Chain, EstimatesInUnitsTooSmallForTheirDecimalsAskForAnotherUnit) {
    SimulatedCross study = simulate_cross({.qtls = {{1, 14.0, {1.0}}}});
    double sum = 0.0, squares = 0.0;
    for (Individual& individual : study.individuals) {
        individual.traits[1] *= 1e-4;
        sum += individual.traits[1];
        squares += individual.traits[1] * individual.traits[1];
    }
    const double n = study.individuals.size();
    const double deviation = std::sqrt((squares - sum * sum / n) / (n - 1));
    write_study(study);
    ASSERT_TRUE(succeeds_quietly("Emtoran -M 3"));
    EXPECT_TRUE(gives_notice(
        "Sardeen -S 0",
        formatted("Notice: traits in units too small for the decimals of the results; multiply "
                  "them by a power of 10: 1 (first: trait 1, of standard deviation %.3g, in "
                  "vintara.sdn with 4 decimals)",
                  deviation)));
    // The means of a jackknife have the same decimals, also where no peak gives estimates.
    ASSERT_TRUE(succeeds_quietly("Emtoran -M 3 -b 2 -d 20"));
    EXPECT_TRUE(gives_notice(
        "Sardeen -S 1e6",
        formatted("Notice: traits in units too small for the decimals of the results; multiply "
                  "them by a power of 10: 1 (first: trait 1, of standard deviation %.3g, in "
                  "vintara.em3j with 4 decimals)",
                  deviation)));

    for (Individual& individual : study.individuals) individual.traits[1] *= 1e3;
    write_study(study);
    ASSERT_TRUE(succeeds_quietly("rm vintara.em; Emtoran -M 3"));
    EXPECT_TRUE(succeeds_quietly("Sardeen -S 0"));

    // The scan's seven decimals; permutations write no effects.
    for (Individual& individual : study.individuals) individual.traits[1] *= 1e-5;
    write_study(study);
    EXPECT_TRUE(gives_notice("rm vintara.em; Emtoran -M 3", "in vintara.em with 7 decimals)"));
    EXPECT_TRUE(succeeds_quietly("Emtoran -M 3 -r 2"));
}

}  // namespace
}  // namespace vintara::test
