// The programs one after the other, as a user's script would run them.
#include <cmath>
#include <filesystem>
#include <functional>
#include <sstream>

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

// A results file without the times in its headers, which two runs do not share.
std::string without_times(const std::string& name) {
    std::istringstream lines(read_file(name));
    std::string kept;
    for (std::string line; std::getline(lines, line);) {
        if (!line.starts_with("#\tIt is ")) kept += line + "\n";
    }
    return kept;
}

void start_afresh(const SimulatedCross& study) {
    for (const auto& entry : std::filesystem::directory_iterator(".")) {
        std::filesystem::remove(entry.path());
    }
    write_study(study);
}

// Each way, the runs begin from the same resource file. Runs without reruns are quiet.
void run_all(const std::vector<const char*>& commands, bool are_reruns) {
    for (const char* command : commands) {
        const std::string seeded = formatted("%s -s 1", command);
        ASSERT_TRUE(are_reruns ? succeeds(seeded) : succeeds_quietly(seeded));
    }
    std::filesystem::remove("vintara.rc");
}

// Each case runs its chain twice: after runs of the same steps on other data or with other
// settings, and without them. What the readers of the appended results write must be the same.
TEST_F(Chain, ARunThatIsRepeatedReplacesWhatItWroteBefore) {
    const SimulatedCross earlier = simulate_cross(
        {.cross = "SF2", .traits = 2, .qtls = {{2, 20.0, {0.9, 0.6}, {0.4}}}, .seed = 2});
    const SimulatedCross study = simulate_cross(
        {.cross = "SF2", .traits = 2, .qtls = {{1, 14.0, {0.9, 0.6}, {0.3}}, {2, 25.0, {-0.8}}}});
    const struct {
        std::vector<const char*> earlier, chain, results;
    } cases[] = {
        // Once each QTL, and in the model that Ombrisk starts from.
        {{"Emtoran -M 3"},
         {"Emtoran -M 3", "Sardeen", "Ombrisk -I sMPrtseC"},
         {"vintara.sdn", "vintara.sr", "vintara.mim"}},
        // The ranks of the latest selection, which looser sizes let more markers pass.
        {{"Wirrel -t 9 -F 0.001 -B 0.001"},
         {"Wirrel -t 9 -F 0.2 -B 0.2", "Emtoran -M 6 -n 9", "Pelloran -M 6 -t 9"},
         {"vintara.em", "vintara.em0", "vintara.em2"}},
        {{"Kolvane"}, {"Kolvane", "Emtoran -M 4", "Emtoran -M 5"}, {"vintara.em"}},
        // The peaks converted to markers, and the observed statistics of a permutation test.
        {{"Emtoran -M 3", "Sardeen"},
         {"Emtoran -M 3", "Sardeen", "Emtoran -M 8 -o model8.em",
          "Emtoran -M 3 -o vintara.em -r 5"},
         {"model8.em", "vintara.em3c", "vintara.em3e"}},
        {{"Pelloran -t 9"}, {"Pelloran -t 9", "Sardeen"}, {"vintara.sdn"}},
    };
    for (const auto& [earlier_runs, chain, results] : cases) {
        SCOPED_TRACE(chain.front());
        start_afresh(study);
        run_all(chain, false);
        std::vector<std::string> expected;
        for (const char* result : results) expected.push_back(without_times(result));

        start_afresh(earlier);
        run_all(earlier_runs, false);
        write_study(study);
        run_all(chain, true);
        for (std::size_t k = 0; k < results.size(); ++k) {
            EXPECT_FALSE(expected[k].empty()) << results[k];
            EXPECT_TRUE(without_times(results[k]) == expected[k]) << results[k] << " differs";
        }
        EXPECT_TRUE(contains(read_file("vintara.log"),
                             "Notice: sections of results files that a later run wrote again, "
                             "passed over: "));
    }
}

// A scan of some chromosomes replaces those alone, so that jobs for other chromosomes add up.
TEST_F(Chain, AScanOfOneChromosomeReplacesThatChromosomeAlone) {
    write_study(simulate_cross({.chromosomes = 3, .qtls = {{1, 14.0, {1.0}}, {3, 20.0, {0.8}}}}));
    run_all({"Emtoran -M 3", "Sardeen"}, false);
    const std::string expected = without_times("vintara.sdn");
    ASSERT_TRUE(contains(expected, "\n-l     1      1") && contains(expected, "\n-l     3      3"));

    std::filesystem::remove("vintara.em");
    run_all({"Emtoran -M 3 -c 1", "Emtoran -M 3 -c 2", "Emtoran -M 3 -c 3", "Sardeen"}, false);
    EXPECT_TRUE(without_times("vintara.sdn") == expected);
    run_all({"Emtoran -M 3 -c 1"}, false);
    EXPECT_TRUE(gives_notice("Sardeen -s 1",
                             "Notice: sections of results files that a later run wrote again, "
                             "passed over: 1 (first: vintara.em, line 10, for the one at line "));
    EXPECT_TRUE(without_times("vintara.sdn") == expected);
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

    // Sums keep no statistic of the scan, so only their head tells; permutations then cut nothing.
    ASSERT_TRUE(succeeds("rm vintara.em; Emtoran -M 5 -w 20"));
    EXPECT_TRUE(gives_notice("Sardeen -M 5 -H 30",
                             "Notice: permutations and sums made under another background than "
                             "the scan: 1 (first: vintara.em5a has a window of 10.00 cM and 5 "
                             "background markers, the scan of trait 1 in vintara.em 20.00 cM "
                             "and 5)"));
    EXPECT_TRUE(contains(read_file(".stderr"),
                         "Notice: permutation tests made on another scan than the one to cut, "
                         "which are not used: 1 (first: vintara.em5c, against the scan of trait 1 "
                         "in vintara.em, at test position 1 (chromosome 1, marker 1, 0.0001 M) "
                         "its observed LR is "));
}

// A permutation test cuts only the scan on which it was made. One of another scan under the same
// names is told, and the run cuts at -S, with the same estimates as without permutation files.
TEST_F(Chain, APermutationTestCutsOnlyTheScanItWasMadeOn) {
    const SimulatedCross study =
        simulate_cross({.individuals = 60, .chromosomes = 2, .qtls = {{1, 14.0, {0.8}}}});
    SimulatedCross other = study;
    for (int i = 1; i <= 30; ++i) other.individuals[i].traits[1] += 0.7;
    const auto ranks = [](const char* marker) {
        write_file(
            "vintara.sr",
            formatted("-FB analysis for -trait 1\n--- -start\n%s 1 9.0 90\n -end\n", marker));
    };
    const struct {
        const char* made_on;  // empty for the scan itself
        std::function<void()> permute, scan;
    } cases[] = {
        {"", [&] { ASSERT_TRUE(succeeds("Emtoran -d 5 -r 20 -s 1")); },
         [&] { ASSERT_TRUE(succeeds("Emtoran -d 5")); }},
        {"it holds 8 test positions, the scan 16",
         [&] { ASSERT_TRUE(succeeds("Emtoran -d 5 -c 1 -r 20 -s 1")); },
         [&] { ASSERT_TRUE(succeeds("Emtoran -d 5 -c 0")); }},
        {"it holds 8 test positions, the scan 16",
         [&] { ASSERT_TRUE(succeeds("Emtoran -d 10 -r 20 -s 1")); },
         [&] { ASSERT_TRUE(succeeds("Emtoran -d 5")); }},
        {"at test position 1 (chromosome 1, marker 1, 0.0001 M) its observed LR is ",
         [&] {
             write_study(other);
             ASSERT_TRUE(succeeds("Emtoran -d 5 -r 20 -s 1"));
             write_study(study);
         },
         [&] { ASSERT_TRUE(succeeds("Emtoran -d 5")); }},
        {"at test position 1 (chromosome 1, marker 1, 0.0001 M) its observed LR is ",
         [&] {
             ranks("2 2");
             ASSERT_TRUE(succeeds("Emtoran -d 5 -M 6 -n 1 -r 20 -s 1"));
         },
         [&] {
             ranks("2 3");
             ASSERT_TRUE(succeeds("Emtoran -d 5 -M 6 -n 1"));
         }},
    };
    // Below the header, whose first line tells the time.
    const auto estimates_of = [] {
        const std::string text = without_times("vintara.sdn");
        return text.substr(text.find('\n'));
    };
    for (const auto& [made_on, permute, scan] : cases) {
        SCOPED_TRACE(made_on);
        ASSERT_EQ(run("rm -f vintara.*").exit_code, 0);
        write_study(study);
        permute();
        scan();
        const std::string model =
            contains(read_file("vintara.em"), "-Model           6") ? "6" : "3";
        for (const std::string unit : {"-L 0 -S 5", "-L 1 -S 1.5"}) {
            const std::string sardeen = "Sardeen -M " + model + " " + unit;
            if (*made_on) {
                EXPECT_TRUE(gives_notice(
                    sardeen, formatted("Notice: permutation tests made on another scan than the "
                                       "one to cut, which are not used: 1 (first: vintara.em%sc, "
                                       "against the scan of trait 1 in vintara.em, %s",
                                       model.c_str(), made_on)));
                EXPECT_TRUE(contains(read_file(".stderr"), "; the threshold is " + unit.substr(5)));
            } else {
                ASSERT_TRUE(succeeds(sardeen));
                EXPECT_TRUE(contains(read_file(".stderr"), "in place of the -S given"));
            }
            const std::string estimates = estimates_of();
            const std::string resources = read_file("vintara.rc");
            const std::string threshold(extract_field(2, text_from(resources, "\n-siglevel")));
            ASSERT_EQ(run("mkdir -p aside; mv vintara.em" + model + "? aside").exit_code, 0);
            ASSERT_TRUE(succeeds_quietly(formatted("Sardeen -M %s %s -S %s", model.c_str(),
                                                   unit.substr(0, 4).c_str(), threshold.c_str())));
            EXPECT_EQ(estimates_of(), estimates);
            EXPECT_EQ(leading_real(threshold) == leading_real(unit.substr(8)), *made_on != '\0')
                << threshold;
            ASSERT_EQ(run("mv aside/* .").exit_code, 0);
        }
    }
}

// A run with nothing to estimate, or only a joint summary where model 7 reads the estimates, keeps
// those of the run before.
TEST_F(Chain, ARunWithNothingToEstimateKeepsTheEstimationFile) {
    write_study(simulate_cross({.traits = 2, .qtls = {{1, 14.0, {1.0}}}}));
    for (const char* command : {"Emtoran -M 3 -t 1", "Sardeen -M 3", "Pelloran -M 7 -t 3"}) {
        ASSERT_TRUE(succeeds(command));
    }
    const std::string estimates = read_file("vintara.sdn");
    ASSERT_TRUE(contains(estimates, "-start model"));
    const std::string kept =
        "Notice: estimation files left as they were, as the run has no estimates to write: 1 "
        "(first: vintara.sdn";
    for (const char* options : {"-M 6", "-M 3 -z absent.em"}) {
        EXPECT_TRUE(gives_notice(formatted("Sardeen %s", options), kept + ")"));
        EXPECT_EQ(read_file("vintara.sdn"), estimates) << options;
    }
    // The joint summary that model 7 would have written is missing, and the notice says so.
    EXPECT_TRUE(gives_notice("Sardeen -M 7 -H 30",
                             kept + ", from which model 7 reads its QTL; no joint summary is "
                                    "written in their place)"));
    EXPECT_EQ(read_file("vintara.sdn"), estimates);
    EXPECT_TRUE(succeeds("Emtoran -M 7 -t 1") && succeeds("Pelloran -M 7 -t 3"));
    // Where there are none to keep, the joint summary stands alone, as before.
    ASSERT_EQ(run("rm vintara.sdn").exit_code, 0);
    ASSERT_TRUE(succeeds("Sardeen -M 7"));
    EXPECT_TRUE(contains(read_file("vintara.sdn"), "-filetype Sardeen.out"));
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
