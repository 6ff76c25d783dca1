/*
 * Runs Tambrel as a simulator in a scratch folder and compares the data set, map, log and notices
 * it leaves with what the settings call for. The fixture puts a map without names and a model of
 * one trait in place, a command reads them, and load_data_set and summary turn the resulting data
 * set into one line of text to compare. Runs within a test share the folder, with its resource
 * file and map, so the order of the commands is part of what is tested.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "base/text.h"
#include "dataset/fixtures.h"
#include "support/files.h"
#include "support/programs.h"

namespace vintara::test {
namespace {

// Each -l row is one interval, with a column for each of the two chromosomes. Row 0 is the stretch
// before the first marker, so chromosome 2 begins with 5 cM and the interval after marker 2 of
// chromosome 1 is 90 cM long.
const std::string map_text =
    "-u c\n-c 2\n-m 3\n-vm 0\n-d 10\n-vd 0\n-t 5\n"
    "-l 0 | 5 5\n-l 1 | 40 10\n-l 2 | 90 10\n-l 3 | 5 5\n";
// A QTL line gives its number, chromosome, marker to the left, the recombination fractions to both
// sides, and the additive and dominance effects. The fractions must fit the map: by Haldane's
// function 0.2 is 25.5 cM and 0.3623 is 64.5 cM, which fill the 90 cM of that interval.
const std::string model_text =
    "-start model\n-t 1\n-k 2\n-number 1\n"
    "-l 1 1 2 0.2 0.3623 1.0 0.5\n-l 2 2 0 0.02 0.03 2.0 0.0\n-end model\n";

// GoogleTest builds a new fixture for each test, so a test may change the map or the model without
// disturbing the next one.
class SimulatingRun : public InScratchFolder {
protected:
    SimulatingRun() {
        write_file("vintara.map", map_text);
        write_file("vintara.qtl", model_text);
    }
};

// The values follow from the seed by the rules for each draw, worked through apart from Tambrel.
TEST_F(SimulatingRun, ASeedGivesItsDataSetInEveryBuild) {
    ASSERT_TRUE(succeeds("Tambrel -s 42 -n 3 -c RF3"));
    // Six marker letters, three for each chromosome, and then the trait value.
    EXPECT_EQ(summary(load_data_set("vintara.cro").individuals),
              "HHHHHH 1.35196 | AABBBB -4.30437 | AHHHHB -4.97352");
}

TEST_F(SimulatingRun, AMapWithoutNamesGetsThemOnce) {
    ASSERT_TRUE(succeeds("Tambrel"));
    const std::string named = read_file("vintara.map");
    // The names are added after the old text, which must stay as it was to the last character.
    EXPECT_TRUE(named.starts_with(map_text));
    EXPECT_TRUE(contains(named, "2     3 c2m3\n-e MarkerNames"));
    // The second run starts from a map that already has names. Appending them again would make the
    // file differ from the copy taken above.
    ASSERT_TRUE(succeeds("Tambrel"));
    EXPECT_EQ(read_file("vintara.map"), named);
}

TEST_F(SimulatingRun, TheFormatComesFromTheUserAlone) {
    write_file("vintara.rc", "-gout 1\n");
    write_file("other.rc", "-gout 2\n");
    // The resource files ask for formats 1 and 2 and the last command for number 7, yet each run
    // must write the standard format.
    for (const char* command : {"Tambrel", "Tambrel -R other.rc", "Tambrel -g 7"}) {
        ASSERT_TRUE(succeeds(command));
        EXPECT_TRUE(contains(read_file("vintara.cro"), "-filetype Tambrel.out")) << command;
        // No command gives -n, so this is the sample size that a run falls back on.
        EXPECT_EQ(load_data_set("vintara.cro").individuals.size(), 200);
    }
    // With -x after it, -o names no file: the data set goes to standard output, and no file called
    // -x may appear.
    EXPECT_TRUE(run("Tambrel -A -V -g 2 -o -x").out.starts_with("# Tambrel output file"));
    EXPECT_FALSE(std::filesystem::exists("-x"));
}

TEST_F(SimulatingRun, TheFourAlleleCrossShowsOneParentsAllelesAndTranslatesUnchanged) {
    // Each case holds a cross, the title that its file must carry, and the two marker letters that
    // must both occur in its data.
    const char* const cases[][4] = {{"SV1", "#Paternally derived", "H", "A"},
                                    {"SV2", "#Maternally derived", "B", "H"}};
    for (const auto& [cross, title, low, high] : cases) {
        ASSERT_TRUE(
            succeeds(std::string("Tambrel -i '' -o sv.cro -s 3 -n 30 -H 1 -g 2 -c ") + cross));
        EXPECT_TRUE(contains(read_file("sv.cro"), title));
        // This is the first QTL line of the model, printed back with four decimals: chromosome,
        // marker, fractions and effects.
        EXPECT_TRUE(
            contains(read_file("sv.cro"), "    1    2    0.2000   0.3623   1.0000   0.5000"));
        const std::string data = summary(load_data_set("sv.cro").individuals);
        EXPECT_TRUE(contains(data, low) && contains(data, high));
        ASSERT_TRUE(succeeds("Tambrel -i sv.cro -o copy.cro"));
        EXPECT_EQ(summary(load_data_set("copy.cro").individuals), data);

        // The same line, printed from the console in another format.
        run(std::string("Tambrel -A -V -i '' -o sv.raw -s 3 -I 1 -g 2 -c ") + cross, "0\n5\n");
        // Of the answers given above, 0 declines a further cross and 5 picks the line to print.
        // That command repeats neither -n nor -H, so both must carry over from the first one for
        // the data to agree.
        ASSERT_TRUE(succeeds("Tambrel -i sv.raw -o copy.cro"));
        EXPECT_EQ(summary(load_data_set("copy.cro").individuals), data);
    }
}

TEST_F(SimulatingRun, InteractiveCrossesMakeAndPrintLines) {
    // P1 x P2, printed; P2 selfed, not printed; then no further cross, and that line printed.
    const std::string answers = "1\n2\n2\nnew hybrids\n5\n2\n-1\n3\npure\n0\n0\n6\n";
    // The answers in order: parents 1 and 2, 2 individuals, a name, and 5 to print that line;
    // parent 2 with -1 for selfing, 3 individuals, a name, and 0 to print nothing; 0 for no
    // further cross; 6 to print the last line.
    const Outcome outcome = run("Tambrel -A -V -I 1 -H 1", answers);
    ASSERT_EQ(outcome.exit_code, 0);
    EXPECT_TRUE(
        contains(outcome.out, "4.  F1 x P1 backcross\n\t  5.  new hybrids\n\t  6.  pure\n"));
    // Loading yields the first of the two printed sets. An F1 is heterozygous at both QTL, so the
    // additive effects cancel and the dominance effect of 0.5 counts by half, which gives 0.25; -H
    // 1 adds no noise to it.
    EXPECT_EQ(summary(load_data_set("vintara.cro").individuals), "HHHHHH 0.25 | HHHHHH 0.25");
    EXPECT_TRUE(contains(read_file("vintara.cro"), "-n          3   is the sample size"));

    ASSERT_EQ(run("Tambrel -A -V -I 1 -g 2", answers).exit_code, 0);
    const std::string last_only = read_file("vintara.cro");
    // In format 2 the file ends up with the last printed line alone: 3 individuals, 6 markers and
    // 1 trait, all B as offspring of the selfed P2. The heterozygotes printed before it must be
    // gone.
    EXPECT_TRUE(contains(last_only, "3 6 1 \n*c1m1  BBB\n"));
    EXPECT_FALSE(contains(last_only, "HH"));

    ASSERT_EQ(run("Tambrel -A -V -I 1", "1\n").exit_code, 0) << "the end of the input ends it";
    ASSERT_TRUE(succeeds("Tambrel -n 4"));
    EXPECT_EQ(load_data_set("vintara.cro").individuals.size(), 4) << "-I must not stay on";
}

// Later programs read the cross from the data set, and would tell of the odd name again.
TEST_F(SimulatingRun, ACrossNameOfNoDocumentedFormIsWrittenAsTheCrossItIsReadAs) {
    const char* const cases[][3] = {{"BC1", "B2", "-cross   B2   is"},
                                    {"RI8", "RI0", "-Cross   RI0   is"}};
    for (const auto& [given, read_as, line] : cases) {
        // The flexible format spells its keyword with a capital, so the expected line also decides
        // which format to ask for.
        const bool is_flexible = std::string(line).starts_with("-C");
        EXPECT_TRUE(gives_notice(
            formatted("Tambrel -i '' -o vintara.cro -n 30 -g %d -c %s", is_flexible ? 1 : 0, given),
            formatted("\"%s\" is read as %s", given, read_as)));
        EXPECT_TRUE(contains(read_file("vintara.cro"), line));
        EXPECT_TRUE(succeeds_quietly("Tambrel -i vintara.cro -o copy.cro"));
    }
}

// The resource file keeps -E from the run before, and -E takes the place of -H when it is above 0.
TEST_F(SimulatingRun, AHeritabilityThatAnEnvironmentalVarianceReplacesIsTold) {
    ASSERT_TRUE(succeeds("Tambrel -E 0.5"));
    EXPECT_TRUE(succeeds_quietly("Tambrel"));
    // The order counts: the first case needs the 0.5 that the runs above left in the resource
    // file, and the second puts 2 in its place.
    const char* const cases[][2] = {
        {"-H 0.3", "the environmental variance 0.5 of -E, from the resource file vintara.rc,"},
        {"-H 0.3 -E 2", "the environmental variance 2 of -E"},
    };
    for (const auto& [options, source] : cases) {
        EXPECT_TRUE(gives_notice(std::string("Tambrel ") + options,
                                 formatted("settings that the run does not use as given: 1 "
                                           "(first: option -H \"0.3\", run as none (the noise "
                                           "takes %s in its place; -E 0 lets the heritability "
                                           "set it))",
                                           source)));
    }
    EXPECT_TRUE(succeeds_quietly("Tambrel -H 0.3 -E 0"));
}

// A model of two traits that holds the QTL of the first alone, as multiple interval mapping writes.
TEST_F(SimulatingRun, ATraitThatTheSimulationMakesConstantIsTold) {
    // Only the number of traits changes. Both QTL still belong to trait 1, which leaves trait 2
    // without genetic variance.
    write_file("vintara.qtl", replaced(model_text, "-t 1", "-t 2"));
    const char* const cases[][2] = {
        {"", "a heritability adds no noise to a trait without genetic variance"},
        {"-H 1", "a heritability of 1 adds no noise"},
    };
    for (const auto& [options, cause] : cases) {
        EXPECT_TRUE(gives_notice(
            std::string("Tambrel -n 50 ") + options,
            formatted("traits that the simulation makes constant, which no analysis can fit: 1 "
                      "(first: trait 2 (\"t2\") in vintara.cro, 0 in all 50 individuals: the "
                      "model gives it no QTL, and %s; -E above 0 adds noise of its own)",
                      cause)));
    }
    for (const char* const options : {"-H 0", "-E 1"}) {
        EXPECT_TRUE(succeeds_quietly(std::string("Tambrel -n 50 ") + options)) << options;
    }
}

TEST_F(SimulatingRun, ARefusedRunLeavesTheDataSetAndTheMapAsTheyWere) {
    struct Case {
        const char* options;
        const char* from;  // a change to the model
        const char* to;
        const char* reason;
    };
    const Case cases[] = {
        {"-q typo.qtl", "", "", "typo.qtl: cannot be read"},
        {"-m typo.map", "", "", "typo.map: cannot be read"},
        {"-o nowhere/x.cro", "", "", "nowhere/x.cro: cannot be written"},
        {"-o /dev/full", "", "", "/dev/full: cannot be written"},
        {"-n 2147483647", "", "", "too many to hold"},
        {"-c SF2147483647", "", "", "too many to hold"},
        {"-E 1e308", "", "", "trait 1 takes values that overflow"},
        {"", "1.0 0.5", "1e200 0.5", "trait 1 takes values that overflow"},
        {"", "-l 1 1 2", "-l 1 3 2", "which the map lacks"},
        {"", "0.2 0.3623", "0.5 0.3623", "line 5: the recombination fraction 0.5"},
        {"", "0.02 0.03", "0.02 0.2", "outside its interval of 5.00 cM on chromosome 2"},
    };
    // Any write to the data set would destroy this word. The map has no names yet, so comparing it
    // also shows that a refused run does not add them.
    write_file("vintara.cro", "precious");
    for (const auto& [options, from, to, reason] : cases) {
        write_file("vintara.qtl", replaced(model_text, from, to));
        EXPECT_TRUE(is_refused(std::string("Tambrel ") + options, reason));
        EXPECT_EQ(read_file("vintara.cro"), "precious");
        EXPECT_EQ(read_file("vintara.map"), map_text);
    }
    // The message comes from the first case, so the log must still hold it after all the later
    // runs.
    EXPECT_TRUE(
        contains(read_file("vintara.log"), "Had trouble reading the QTL data from typo.qtl"));
}

}  // namespace
}  // namespace vintara::test
