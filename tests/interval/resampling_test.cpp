// Permutations, bootstrap and jackknife, against plain runs on the data that they stand for.
#include <cmath>
#include <functional>

#include "numeric/random.h"
#include "runs.h"

namespace vintara::test {
namespace {

// Two traits, two chromosomes of two test sites each, and eleven individuals with a first trait.
class Resampling : public InScratchFolder {
protected:
    // The study is initialized before this body runs. Individual 3 loses its first trait only, so
    // 11 individuals count for trait 1 and 12 for trait 2.
    Resampling() {
        study.individuals[3].traits[1] = missing_trait;
        write_study(study);
    }

    // The fixed step and seed make runs comparable. Other options persist in vintara.rc from call
    // to call, so a test may name the model once; scan_rows keeps its settings in a file of its
    // own and does not disturb them.
    static testing::AssertionResult emtoran(const std::string& options) {
        return succeeds("Emtoran -d 10 -s 7 " + options);
    }

    // Without the header, which tells the time.
    static std::string body(const std::string& name) {
        return text_from(read_file(name), "#The position");
    }

    static Table table(const std::string& name) {
        return table_between(read_file(name), "-start", " -end");
    }

    SimulatedCross study = simulate_cross({.cross = "SF2",
                                           .individuals = 12,
                                           .markers = 3,
                                           .traits = 2,
                                           .qtls = {{1, 5.0, {1.0}, {0.5}}}});
};

TEST_F(Resampling, PermutesTheTraitAmongThoseThatHaveIt) {
    const Table observed = scan_rows("-d 10");
    // With this setting a row of the experimentwise file also has the maximum of each chromosome.
    // Without it a row is just the repetition and the overall maximum.
    write_file("vintara.rc", "-rwd 1\n");
    ASSERT_TRUE(emtoran("-r 4"));
    std::filesystem::remove("vintara.rc");
    const Table maxima = table("vintara.em3e");
    const Table counts = table("vintara.em3c");
    ASSERT_EQ(maxima.size(), 4U);
    ASSERT_EQ(counts.size(), 4U);

    const Array<Individual> original = study.individuals;
    // Individual 3 is left out, so position 3 stands for individual 4. Both the places that
    // receive traits and those that give them are taken from this list.
    const Array<int> with_value{1, 2, 4, 5, 6, 7, 8, 9, 10, 11, 12};
    Array<int> order = with_value;
    std::vector<int> reached(4);
    // The same seed as in emtoran lets the loop repeat the program's own shuffles, which holds
    // only as long as nothing else draws in between.
    seed_random_streams(7);
    for (const std::vector<double>& row : maxima) {
        // The order is not reset: each repetition shuffles the result of the one before, as the
        // program has to do for the maxima to agree.
        shuffle_int_vector(order, 1, 11);
        for (int i = 1; i <= 11; ++i) {
            // The traits come from the untouched copy, since those in the study are overwritten as
            // the loop goes on. With order[3] equal to 7, individual 4 gets the traits of
            // individual 7.
            study.individuals[with_value[i]].traits = original[order[i]].traits;
        }
        write_study(study);
        const Table rows = scan_rows("-d 10");
        // Rows 0 and 1 are the sites of chromosome 1, rows 2 and 3 those of chromosome 2.
        const auto lr = [&](int k) { return rows[k][field_of(1)]; };
        ASSERT_EQ(row.size(), 4U);
        EXPECT_EQ(row[1], std::max(row[2], row[3]));
        // The two files print the ratio separately, so only agreement within rounding can be asked
        // for.
        EXPECT_NEAR(row[2], std::max(lr(0), lr(1)), 1e-5);
        EXPECT_NEAR(row[3], std::max(lr(2), lr(3)), 1e-5);
        // A ratio equal to the observed one counts as reached.
        for (int k = 0; k < 4; ++k) reached[k] += lr(k) >= observed[k][field_of(1)];
    }
    for (int k = 0; k < 4; ++k) {
        EXPECT_NEAR(counts[k][4], observed[k][field_of(1)], 1e-5);
        // The share is over all four repetitions: a site reached three times has 0.75 here and 3
        // in the next field.
        EXPECT_EQ(counts[k][5], reached[k] / 4.0);
        EXPECT_EQ(counts[k][6], reached[k]);
    }
}

TEST_F(Resampling, EndsLikeAWholeRunWhereverItWasStopped) {
    ASSERT_TRUE(emtoran("-r 6"));
    const std::string whole = body("vintara.em3c") + body("vintara.em3e");
    // What a killed run may have added to the experimentwise file after its third table.
    for (const char* ahead : {"", "\n", "\n    4        1", "\n    4         1.23456"}) {
        // The pattern takes the files of the permutations but not vintara.em itself.
        run("rm vintara.em3?");
        ASSERT_TRUE(emtoran("-r 3"));
        write_file("vintara.em3e", read_file("vintara.em3e") + ahead);
        // To match the whole run, the resumed one has to drop the begun fourth row, even where it
        // looks complete, and to go on with the draws that an unbroken run would use for
        // repetitions 4 to 6.
        ASSERT_TRUE(emtoran("-r 6"));
        EXPECT_EQ(body("vintara.em3c") + body("vintara.em3e"), whole) << ahead;
    }
    // Asking for fewer repetitions than the files hold must not shorten them.
    ASSERT_TRUE(emtoran("-r 2"));
    EXPECT_EQ(body("vintara.em3c") + body("vintara.em3e"), whole);
}

TEST_F(Resampling, ResumesBehindTheSectionOfAnotherTest) {
    ASSERT_TRUE(emtoran("-r 4"));
    const std::string whole = body("vintara.em3e");
    run("rm vintara.em3?");
    ASSERT_TRUE(emtoran("-r 2"));
    // The counts of trait 1 are out of the way so that a test of trait 2 can begin; with them in
    // place it would be refused. The experimentwise file stays and takes up the sections of both.
    run("mv vintara.em3c aside");
    ASSERT_TRUE(emtoran("-r 3 -t 2"));
    run("mv aside vintara.em3c");
    ASSERT_TRUE(emtoran("-r 4 -t 1"));
    // The two earlier maxima of trait 1 have to be joined with the two new ones in one section at
    // the end, behind that of trait 2.
    EXPECT_TRUE(read_file("vintara.em3e").ends_with(whole));
}

TEST_F(Resampling, CountsSingleRepetitionsOfTheDataAsTheyAre) {
    ASSERT_TRUE(emtoran("-t 2"));
    const Table observed = table_between(read_file("vintara.em"), "\n-s", "\n-e");
    // The repetition takes the data unshuffled, so its ratios equal the observed ones and each
    // site is reached once.
    ASSERT_TRUE(emtoran("-r 1"));
    // A script's own shuffle: the observed statistics stay those of the results file, of which a
    // rerun of the scan in the meantime is the latest. The loop does not hear of the section that
    // the rerun replaced at every step; here the fits of a constant trait fail.
    ASSERT_TRUE(emtoran("-t 2"));
    // A constant trait leaves nothing to explain, so the second repetition has no ratio that could
    // reach an observed one.
    for (Individual& individual : study.individuals) individual.traits[2] = 1.0;
    write_study(study);
    const Outcome repetition = run("Emtoran -d 10 -s 7 -r 1 -A -V");
    ASSERT_EQ(repetition.exit_code, 0);
    EXPECT_FALSE(contains(repetition.err, "sections of results files")) << repetition.err;
    // The maximum of a repetition whose fits all fail is recorded as 0, not as the ratio that
    // marks a failure.
    EXPECT_EQ(table("vintara.em3e").back(), (std::vector{2.0, 0.0}));
    const Table counts = table("vintara.em3c");
    for (int k = 0; k < 4; ++k) {
        EXPECT_NEAR(counts[k][4], observed[k][field_of(1)], 1e-5);
        // The first repetition reached each site and the second none, which makes 1 of 2.
        EXPECT_EQ(counts[k][5], 0.5);
    }
}

TEST_F(Resampling, ComparesWithNoResultsOfOtherPositionsOrCofactors) {
    write_ranks({"2 1 1", "2 3 2"});
    const double observed = scan_rows("-d 10 -M 6 -n 2")[1][field_of(1)];
    // After this and the next run vintara.em has a scan with the right background at other
    // positions, and one at the right positions with another background. Neither may serve as the
    // observed statistics of the permutations, which have to come from a scan of their own.
    ASSERT_TRUE(succeeds("Emtoran -d 7 -M 6 -n 2"));
    ASSERT_TRUE(emtoran("-n 1"));
    ASSERT_TRUE(emtoran("-n 2 -r 2"));
    EXPECT_NEAR(table("vintara.em6c")[1][4], observed, 1e-5);
}

// A test goes on only with the scan that it began on: one of another data set or background under
// the same names would mix two tests, and keep the observed statistics of neither.
TEST_F(Resampling, ResumesOnlyATestOfTheScanAsItIsNow) {
    write_ranks({"1 1 1"});
    ASSERT_TRUE(emtoran("-M 6 -n 1") && emtoran("-M 6 -n 1 -r 2"));
    const std::string begun = read_file("vintara.em6c");
    // One changed trait value is enough to make another data set, with the same names, map and
    // test positions.
    SimulatedCross other = study;
    other.individuals[1].traits[1] += 3.0;
    // The refusal names what the present scan rests on, as any of it may have changed.
    const char* const on_ranks = "the scan of vintara.cro with the background from vintara.sr";
    // Each case makes one change that has to be refused, and takes it back so that the next starts
    // from the original scan.
    const struct {
        const char* options;
        std::function<void()> change, undo;
        const char* present;
    } cases[] = {
        {"-r 4", [&] { write_study(other); }, [&] { write_study(study); }, on_ranks},
        {"-r 4", [] { write_ranks({"2 1 1"}); }, [] { write_ranks({"1 1 1"}); }, on_ranks},
        // Single repetitions count data that a script shuffles, against the results file's scan.
        {"-r 1", [&] { ASSERT_TRUE(emtoran("-M 6 -n 1 -i other.cro -o vintara.em")); }, [] {},
         "the latest scan in vintara.em"},
    };
    // The study is always written under the name vintara.cro, so the other data set is moved aside
    // before the original is written again.
    write_study(other);
    run("mv vintara.cro other.cro");
    write_study(study);
    for (const auto& [options, change, undo, present] : cases) {
        SCOPED_TRACE(options);
        change();
        EXPECT_TRUE(is_refused(formatted("Emtoran -d 10 -s 7 -M 6 -n 1 %s", options),
                               formatted("vintara.em6c: was begun on another scan than %s, as at "
                                         "test position 1 (chromosome 1, marker 1, 0.0001 M) its "
                                         "observed LR is ",
                                         present)));
        // A refusal must leave the repetitions made so far as they were.
        EXPECT_EQ(read_file("vintara.em6c"), begun);
        undo();
    }
    // The last case left the other data set recorded as input and its scan as the latest in
    // vintara.em. Naming the input again is enough: several repetitions are checked against the
    // data, not against that file.
    EXPECT_TRUE(succeeds_quietly("Emtoran -d 10 -s 7 -M 6 -n 1 -i vintara.cro -r 3"));
    // Model 7's background is the estimates, which a later run of Sardeen may have replaced.
    write_file("vintara.sdn",
               "-start model\n-t 2\n-k 1 -number 1\n-l 1 1 1 0.047581 0.047581 1 0\n"
               "-k 0 -number 2\n-end model\n");
    ASSERT_TRUE(emtoran("-M 7 -c 2") && emtoran("-M 7 -c 2 -r 2"));
    // The QTL stays in its interval but moves from 5 cM to 3 cM behind marker 1. Nothing else in
    // the file changes, so only the observed ratios can tell the two models apart.
    write_file("vintara.sdn",
               "-start model\n-t 2\n-k 1 -number 1\n-l 1 1 1 0.029118 0.065336 1 0\n"
               "-k 0 -number 2\n-end model\n");
    EXPECT_TRUE(is_refused("Emtoran -d 10 -s 7 -M 7 -c 2 -r 3",
                           "vintara.em7c: was begun on another scan than the scan of vintara.cro "
                           "with the QTL of vintara.sdn, as at test position 1 (chromosome 2, "));
}

// A run that finds all it asks for in the files draws nothing, so that its seed is not used.
TEST_F(Resampling, TellsOfAPermutationRunThatAddsNothing) {
    ASSERT_TRUE(emtoran("-r 3"));
    const std::string done = read_file("vintara.em3c") + read_file("vintara.em3e");
    // One count equals what the files hold and the other is below it.
    for (const char* count : {"3", "2"}) {
        EXPECT_TRUE(
            gives_notice(formatted("Emtoran -d 10 -s 8 -r %s", count),
                         formatted("Notice: permutation runs that add nothing, as the files "
                                   "hold the repetitions asked for: 1 (first: "
                                   "vintara.em3c holds 3 for -r %s; the seed 8 is not used)",
                                   count)));
        EXPECT_EQ(read_file("vintara.em3c") + read_file("vintara.em3e"), done);
    }
}

// The sums of LR, additive and dominance effect and of their squares, at the first site.
void expect_sums(const std::string& name, const std::vector<Table>& analyses) {
    const std::string text = read_file(name);
    // The number of analyses in the head has to agree with the sums, as a continued run relies on
    // it.
    EXPECT_TRUE(contains(text, formatted("-boots %zu  -start", analyses.size())));
    const std::vector<double> row = table_between(text, "-start", "\n-e").at(0);
    // Fields 0 to 2 are chromosome, marker and position. Then each statistic takes two fields:
    // ratios of 2 and 3 in two analyses give 5 and 13.
    int field = 3;
    for (const int s : {1, 5, 7}) {
        for (const int power : {1, 2}) {
            double sum = 0.0;
            for (const Table& rows : analyses) sum += std::pow(rows[0][field_of(s)], power);
            EXPECT_NEAR(row.at(field++), sum, 1e-4) << "statistic " << s;
        }
    }
}

TEST_F(Resampling, AddsOneDataSetPerBootstrapStep) {
    std::vector<Table> analyses;
    ASSERT_TRUE(emtoran(""));
    for (int step = 1; step <= 2; ++step) {
        // Each step changes one more individual, so the two data sets differ and a step that was
        // left out or added twice would show in the sums.
        study.individuals[step].traits[1] += 2.0;
        write_study(study);
        analyses.push_back(scan_rows("-d 10"));
        ASSERT_TRUE(emtoran("-b 3"));
        expect_sums("vintara.em3b", analyses);
        // The first step finds no earlier sums and has to leave a file of zeros as its starting
        // point.
        if (step == 1) {
            EXPECT_TRUE(
                read_file("vintara.em3a")
                    .ends_with(
                        "\n     2      2      0.1001   0.0   0.0   0.0   0.0   0.0   0.0   -end\n "));
        }
        // A step reads the sums so far from one file and writes the new ones to the other; the
        // move makes them the input of the next step.
        run("mv vintara.em3b vintara.em3a");
    }
}

TEST_F(Resampling, LeavesOutEachIndividualOnceInAJackknife) {
    ASSERT_TRUE(emtoran("-b 2"));
    std::vector<Table> analyses;
    // The list has the 11 individuals with a first trait. Their order matters below, where the
    // last analysis is taken away.
    for (const Individual* individual : individuals_with_value(study.individuals, 1)) {
        SimulatedCross without = study;
        // A missing trait value takes the individual out of the analysis, while its number and the
        // rest of the file stay the same.
        without.individuals[individual->number].traits[1] = missing_trait;
        write_study(without);
        analyses.push_back(scan_rows("-d 10"));
    }
    expect_sums("vintara.em3j", analyses);
    analyses.pop_back();
    // The file before the last holds the sums of the first ten analyses, so that a run cut off
    // while writing one file can go on from the other.
    expect_sums("vintara.em3i", analyses);
}

TEST_F(Resampling, ResumesAJackknifeFromItsLaterFile) {
    ASSERT_TRUE(emtoran("-b 2"));
    const std::string ten = read_file("vintara.em3i");
    const std::string eleven = body("vintara.em3j");
    // The sums are those of ten analyses under a head that says nine. If a run went on from here,
    // it would add the tenth individual a second time and miss the expected sums.
    const std::string earlier = replaced(ten, "-boots 10", "-boots 9");
    // With another name in its head the file is no longer one of jackknife sums, so its count of
    // 11 must not be believed.
    const std::string summary = replaced(read_file("vintara.em3j"), "Emijack.out", "Emijacks.out");
    for (const auto& [first, second] : {std::pair(ten, earlier), {earlier, ten}, {ten, summary}}) {
        write_file("vintara.em3i", first);
        write_file("vintara.em3j", second);
        // The first run adds the eleventh analysis, and the second has to find the jackknife
        // complete and leave the sums as they are.
        for (int again = 0; again < 2; ++again) ASSERT_TRUE(emtoran("-b 2"));
        // The new sums go to the file that the run did not resume from, so the ten analyses stay
        // intact while it writes.
        EXPECT_EQ(body(first == ten ? "vintara.em3j" : "vintara.em3i"), eleven);
    }
}

TEST_F(Resampling, PermutationsAreNotResumedUnderAnotherBackground) {
    write_file("vintara.sr", "-FB -trait 1 -start 1 1 1 9.0 9 -end");
    ASSERT_TRUE(emtoran("-M 6 -r 2"));
    EXPECT_TRUE(is_refused("Emtoran -r 4 -n 0", "another window or background"));
    EXPECT_TRUE(is_refused("Emtoran -r 4 -w 20", "another window or background"));
    // Model and step come from the recorded settings. The background of 0 refused above must not
    // have been recorded, or this run would be refused as well.
    EXPECT_TRUE(succeeds("Emtoran -r 4"));
}

TEST_F(Resampling, SumsAreNotContinuedUnderAnotherBackground) {
    write_ranks({"1 1 1"});
    ASSERT_TRUE(emtoran("-M 6 -b 2") && emtoran("-b 1"));
    // The bootstrap goes on from the file with this name, so the sums just written have to be
    // moved there. The jackknife needs no such step.
    run("mv vintara.em6b vintara.em6a");
    for (const std::string mode : {"Emtoran -b 1", "Emtoran -b 2"}) {
        EXPECT_TRUE(is_refused(mode + " -n 0", "another window or background"));
        EXPECT_TRUE(is_refused(mode + " -w 20", "another window or background"));
        EXPECT_TRUE(succeeds_quietly(mode));
    }
}

TEST_F(Resampling, CountsTheFitsThatFailInEveryMode) {
    // All 12 individuals have a second trait, so a jackknife makes 12 analyses at four sites,
    // which are 48 fits, and five permutations make 20.
    for (Individual& individual : study.individuals) individual.traits[2] = 1.0;
    write_study(study);
    // Four sites. A plain run makes three fits at each, the others one for each analysis.
    for (const auto& [options, count] :
         {std::pair("", 12), {"-r 5", 20}, {"-b 1", 4}, {"-b 2", 48}}) {
        EXPECT_TRUE(gives_notice(
            formatted("Emtoran -d 10 -t 2 %s", options),
            formatted("Notice: fits that failed, and whose likelihood ratio counts as -666: %d "
                      "(first: chromosome 1, marker 1, position 0.0001)\n",
                      count)));
    }
}

TEST_F(Resampling, ComparesWithNoUnfinishedSection) {
    const double observed = scan_rows("-d 10")[3][field_of(1)];
    ASSERT_TRUE(emtoran(""));
    // The cut takes the end mark of the section and the text just before it.
    run("truncate -s -100 vintara.em");
    EXPECT_TRUE(gives_notice("Emtoran -r 2", "unfinished sections"));
    const Table counts = table("vintara.em3c");
    // The row of the last site, the one nearest the cut, is read next and has to exist.
    ASSERT_GT(counts.size(), 3u);
    EXPECT_NEAR(counts[3][4], observed, 1e-5);
}

TEST_F(Resampling, RefusesToContinueWhatIsNotItsOwn) {
    struct Case {
        const char* file;
        const char* options;
        const char* from;
        const char* to;  // null cuts the file off
        const char* reason;
    };
    // Where both texts are empty the file stays as it is, and the options alone do not fit it. The
    // largest int is refused with -r 1 because the count of one more repetition would not fit.
    const Case cases[] = {
        {"vintara.em3c", "-r 5 -t 2", "", "", "no permutations of model 3 and trait 2"},
        {"vintara.em3c", "-r 5 -c 1", "", "", "other test positions"},
        {"vintara.em3c", "-r 5", "0.10010", "0.10030", "other test positions"},
        {"vintara.em3c", "-r 5", "    -end", nullptr, "breaks off"},
        {"vintara.em3c", "-r 5", "-perm 2", "-perm -2", "negative"},
        {"vintara.em3c", "-r 1", "-perm 2", "-perm 2147483647", "too many"},
        {"vintara.em3e", "-r 5", "\n    1 ", "\n    1 x", "no maximum"},
        {"vintara.em3a", "-b 1 -t 2", "", "", "no bootstrap sums of model 3 and trait 2"},
        {"vintara.em3a", "-b 1 -d 5", "", "", "other test positions"},
        {"vintara.em3a", "-b 1", "Emiboot.out", "Emiboots.out", "no bootstrap sums"},
        {"vintara.em3a", "-b 1", " 1  2  0.1001", " 1  0.1001", "not a whole number"},
        {"vintara.em3i", "-b 2", "-boots 10", "-boots 12", "there are 11 individuals"},
    };
    // These runs supply the files that the cases damage: permutations, jackknife and bootstrap.
    for (const char* mode : {"-r 2", "-b 2", "-b 1"}) ASSERT_TRUE(emtoran(mode));
    run("mv vintara.em3b vintara.em3a");
    for (const auto& [file, options, from, to, reason] : cases) {
        const std::string sound = read_file(file);
        const std::string damaged =
            to ? replaced(sound, from, to) : sound.substr(0, sound.find(from));
        // The sound text is put back after each case, so that a refusal has one cause only.
        write_file(file, damaged);
        EXPECT_TRUE(is_refused(formatted("Emtoran %s", options), reason));
        EXPECT_EQ(read_file(file), damaged);
        write_file(file, sound);
    }
}

}  // namespace
}  // namespace vintara::test
