// What a plain run writes, shows and leaves in the resource file.
#include <functional>

#include "genotype/ecm_rules.h"
#include "runs.h"

namespace vintara::test {
namespace {

using PlainRun = InScratchFolder;

// The leading signs matter for the selection of traits: the cases below expect -t 0 to take
// "+yield" alone, and -t 4, one beyond the last trait, to take all but "-height".
SimulatedCross three_named_traits() {
    SimulatedCross study = simulate_cross({.individuals = 30, .markers = 3, .traits = 3});
    study.map.trait_names = {"+yield", "-height", "weight"};
    return study;
}

// The values after every `key` of the file.
std::string values_of(const std::string& key, const std::string& name) {
    // The fields are views into this text, so it has to stay in a named variable until the loop is
    // done.
    const std::string text = read_file(name);
    const std::vector<std::string_view> fields = split_fields(text);
    std::string values;
    // From 1 on each field has a predecessor to compare, so a key that ends the file adds nothing
    // and an empty file gives "". A file with sections of traits 1 and 3 gives "1 3 ".
    for (std::size_t k = 1; k < fields.size(); ++k) {
        if (fields[k - 1] == key) values += std::string(fields[k]) + " ";
    }
    return values;
}

TEST_F(PlainRun, WalksEveryIntervalAndBothFlankingStretches) {
    SimulatedCross study = three_named_traits();
    study.map.tail = 5.0;
    // By Haldane's function 0.0475813 is 0.5 * (1 - exp(-0.1)), so the stretches before marker 1
    // and behind marker 3 are 5 cM long on each chromosome, in keeping with the tail.
    for (Array<double>& fractions : study.map.intervals) fractions[0] = fractions[3] = 0.0475813;
    write_study(study);
    // The negative window and background are not used as given: the head of the results has to
    // show 10.00 and 5.
    const Outcome outcome = run("Emtoran -A -c 2 -d 6 -w -1 -n -2");
    EXPECT_TRUE(contains(outcome.out,
                         "\n\tNow analyzing trait 1 named +yield\n"
                         "3\nChromosome 2, Marker 0.1.2.3.3\n"));
    const std::string results = read_file("vintara.em");
    EXPECT_TRUE(contains(results,
                         "\n-window      10.00      Window size for models 5 and 6"
                         "\n-background      5      Background parameters in model 6"
                         "\n-Model           3      Model number"
                         "\n-trait           1      Analyzed trait [+yield]"
                         "\n-cross          B1      Cross\n"));
    Table sites = table_between(results, "\n-s", "\n-e\n");
    for (std::vector<double>& row : sites) {
        EXPECT_EQ(row.size(), 21U);
        EXPECT_GE(row[field_of(1)], 0.0);
        // Only chromosome, marker and position remain, for the exact comparison below.
        row.resize(3);
    }
    // The walk starts anew 0.0001 M behind the left end of each interval and goes on by 0.06 M
    // while it stays inside. From marker 1 at 0.05 M it visits 0.0501 and 0.1101, but 0.1701 would
    // lie beyond marker 2 at 0.15. The 5 cM stretches have room for one site each.
    EXPECT_EQ(sites, (Table{{2, 0, 0.0001},
                            {2, 1, 0.0501},
                            {2, 1, 0.1101},
                            {2, 2, 0.1501},
                            {2, 2, 0.2101},
                            {2, 3, 0.2501}}));
}

TEST_F(PlainRun, SelectsTraitsAndFallsBackTraitByTrait) {
    // The expectations are what values_of returns, a space after each value; an empty string means
    // that no section was written.
    struct Case {
        const char* options;
        const char* traits;
        const char* models;
        const char* backgrounds;
        const char* recorded_model;
    };
    // In the last case trait 1 has no ranks and falls back to model 3, while trait 3 has them and
    // is analyzed as model 6, so one run writes both. The same ranks do not serve -M 6 in the case
    // before, as they stand under another method.
    const Case cases[] = {
        {"-t 2 -M 2", "2 ", "2 ", "5 ", "2 "}, {"-t 0 -M 2 -r 100", "1 ", "3 ", "5 ", "3 "},
        {"-t -1", "", "", "", "3 "},           {"-M 4", "1 ", "3 ", "5 ", "3 "},
        {"-t 3 -M 6", "3 ", "3 ", "5 ", "3 "}, {"-t 4 -M 8 -b 1", "1 3 ", "3 6 ", "5 2 ", "6 "},
    };
    write_study(three_named_traits());
    // The ranks 1 and 3 leave a gap, yet the section of trait 3 has to report two background
    // markers, not three.
    write_ranks({"1 1 1", "2 2 3"}, "-Emtoran", 3);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.options);
        // Settings recorded by the case before would carry over into this one, and its sections
        // would be counted too.
        run("rm -f vintara.rc vintara.em");
        ASSERT_TRUE(succeeds(formatted("Emtoran -d 10 %s", c.options)));
        EXPECT_EQ(values_of("-trait", "vintara.em"), c.traits);
        EXPECT_EQ(values_of("-Model", "vintara.em"), c.models);
        EXPECT_EQ(values_of("-background", "vintara.em"), c.backgrounds);
        EXPECT_EQ(values_of("-Model", "vintara.rc"), c.recorded_model);
        // The settings keep what was asked for: the two markers that trait 3 got in the last case
        // must not replace the 5.
        EXPECT_EQ(values_of("-nbp", "vintara.rc") + values_of("-srM", "vintara.rc"), "5 2 ");
    }
}

// A run asked for composite interval mapping must not pass for one, also with -V. Where the
// regression ranked no marker, as it does on most traits without a QTL, nothing is amiss but that.
TEST_F(PlainRun, SaysWhatTheRanksAllowAndTellsOfEveryFallback) {
    write_study(three_named_traits());
    // This leaves a regression file that covers trait 2 but not trait 1, which the last case
    // needs.
    ASSERT_TRUE(succeeds("Kolvane -t 2 -o other.lr"));
    constexpr const char* lacks_input =
        "fall back to interval mapping, as their model lacks its input: 1 (first: trait 1 under ";
    constexpr const char* ranks_none =
        "are interval mapping, as their section of ranks is empty: 1 (first: trait 1 under ";
    // The cases share one folder and build on each other: the first needs vintara.sr to be absent,
    // and a case with an empty prepare works on the ranks that the case before it wrote.
    struct Case {
        std::function<void()> prepare;
        const char* options;
        const char* shown;
        const char* kind;  // with the reason, both null when the model stands
        const char* why;
    };
    const Case cases[] = {
        {[] {}, "-M 6", "\nNo Wirrel output file found...Will do interval mapping\n", lacks_input,
         "model 6: there is no vintara.sr"},
        {[] { write_ranks({"1 1 1"}, "-Forward"); }, "-M 6",
         "\nWirrel file has no results...Will do interval mapping\n", lacks_input,
         "model 6: vintara.sr has no ranks of method 2 (forward-backward)"},
        {[] { write_ranks({}); }, "-M 6", "\nWirrel file has no ranking markers...Will do",
         ranks_none,
         "model 6: Wirrel ranked no marker by method 2 (forward-backward) in vintara.sr)"},
        {[] {
             // Neither chromosome 9 nor marker 9 is on the map, so the section has rows but none
             // that can be used.
             write_ranks({"9 1 1", "1 9 2"});
         },
         "-M 6", "\nWirrel file has no ranking markers...Will do", lacks_input,
         "model 6: the ranks in vintara.sr name no marker of the map)"},
        {[] {}, "-M 8", "\nWirrel file has no results...Will do interval mapping\n", lacks_input,
         "model 8: vintara.sr has no ranks of method 3 (converted from Sardeen's"},
        {[] { write_ranks({}, "-Emtoran"); }, "-M 8",
         "\nWirrel file has no ranking markers...Will do", ranks_none,
         "model 8: Sardeen converted no peak in vintara.sr)"},
        {[] {
             // Two markers that the map has are enough for the model to stand, although fewer than
             // the background of 5.
             write_ranks({"1 1 1", "2 1 2"});
         },
         "-M 6", "\nWe could use up to 2 markers, but will use 2.\n", nullptr, nullptr},
        {[] {}, "-M 4", "", lacks_input, "model 4: there is no vintara.lr"},
        {[] {}, "-M 5 -l other.lr", "", lacks_input, "model 5: other.lr has no results of the"},
    };
    for (const auto& [prepare, options, shown, kind, why] : cases) {
        SCOPED_TRACE(options);
        prepare();
        // Without the removal, the model that an earlier run recorded could stand in for the one
        // asked for.
        const std::string command = formatted("rm -f vintara.rc; Emtoran -d 10 %s", options);
        const Outcome shows = run(command + " -A");
        EXPECT_TRUE(contains(shows.out, shown));
        EXPECT_FALSE(contains(shows.out, "Can't open"));
        // Only the chosen branch is evaluated, so no string is built from the null kind.
        EXPECT_TRUE(why ? gives_notice(command, std::string(kind) + why)
                        : succeeds_quietly(command));
    }
}

TEST_F(PlainRun, FailsTheRowsOfADesignThatLeavesNoResidual) {
    // Nine columns, of which close markers leave 9 individuals fewer than 9 independent ones, but
    // 4 individuals as many as they are.
    write_study(simulate_cross({.individuals = 4}));
    const Table rows = scan_rows("-M 1 -d 10");
    ASSERT_EQ(rows.size(), 8U);
    // The failed fits still give a row per site, with a fixed ratio in place of a statistic.
    for (const std::vector<double>& row : rows) EXPECT_EQ(row[field_of(1)], failed_ratio);
    EXPECT_TRUE(contains(read_file("vintara.log"), "in 8 intervals the design has at least"));

    write_study(simulate_cross({.individuals = 9}));
    // With 9 individuals the null fit can drop the dependent columns and go on, so the run gives a
    // notice and real ratios instead of failed ones.
    ASSERT_TRUE(gives_notice("Emtoran -R scan.rc -o fits.em -M 1 -d 10",
                             "intervals whose null fit leaves out columns of the background that "
                             "depend on the others: 8 (first: trait 1, chromosome 1, marker 1: "));
    const Table fits = table_between(read_file("fits.em"), "\n-s", "\n-e");
    for (const std::vector<double>& row : fits) EXPECT_NE(row[field_of(1)], failed_ratio);
}

TEST_F(PlainRun, LeavesTheResultsAloneWhenItCannotRun) {
    write_study(three_named_traits());
    // The marker text shows whether a refused run touched the file; it is compared once, after all
    // the refusals.
    write_file("vintara.em", "earlier results");
    // Added to a position such as 0.0001, so small a step is lost in rounding, and a walk would
    // not move.
    EXPECT_TRUE(is_refused("Emtoran -d 1e-300", "option -d"));
    EXPECT_TRUE(is_refused("Emtoran -i absent.cro", "absent.cro"));
    EXPECT_TRUE(is_refused("Emtoran -M 7", "vintara.sdn"));
    EXPECT_TRUE(contains(read_file("vintara.log"), "Had trouble reading the QTL data from"));
    // The device can be opened, but writing to it fails for lack of space, so this refusal comes
    // from the writing.
    EXPECT_TRUE(is_refused("Emtoran -o /dev/full", "/dev/full"));
    EXPECT_EQ(read_file("vintara.em"), "earlier results");
}

}  // namespace
}  // namespace vintara::test
