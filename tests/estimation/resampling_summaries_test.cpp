// Means, deviations and thresholds from hand-made resampling files.
#include <cmath>

#include "base/text.h"
#include "support/files.h"
#include "support/programs.h"
#include "support/simulated_cross.h"

namespace vintara::test {
namespace {

class Summarising : public InScratchFolder {
protected:
    Summarising() { write_study(simulate_cross({.individuals = 5})); }

    // Reads the threshold that the last run kept in the resource file, in the unit of that run's
    // -L. The line end in the search ties the option to the start of a line, and the second field
    // is its value.
    static double threshold() {
        const std::string resources = read_file("vintara.rc");
        return leading_real(extract_field(2, resources.substr(resources.find("\n-siglevel"))));
    }
};

// The analyses are the first of (LR, a, d) = (2, 1, 0.1), (4, -1, 0.1), (9, 3, 0.1).
std::string sums(const char* type, int count) {
    // Running sums and sums of squares of LR, a and d, indexed by the number of analyses, so
    // `count` must lie between 0 and 3. After two analyses the LR has 2 + 4 = 6 and 4 + 16 = 20.
    // The row without analyses ends in -end, the others in -e.
    const char* const rows[] = {"0 0 0 0 0 0   -end", "2 4 1 1 0.1 0.01\n-e",
                                "6 20 0 2 0.2 0.02\n-e", "15 101 3 11 0.3 0.03\n-e"};
    return formatted("# -filetype %s\n-Model 3\n-trait 1\n-boots %d -start\n 1 2 0.1001 %s\n", type,
                     count, rows[count]);
}

TEST_F(Summarising, KeepsTheLaterSumsAndSummarisesThem) {
    const std::string three = sums("Emijack.out", 3);
    const std::string two = sums("Emijack.out", 2);
    // Whichever file holds the sums of more analyses, they must end up in vintara.em3i and their
    // summary in vintara.em3j.
    for (const auto& [first, second] : {std::pair(two, three), {three, two}}) {
        write_file("vintara.em3i", first);
        write_file("vintara.em3j", second);
        // The second run finds a summary where the first found sums; it must not take it for sums
        // or change either file.
        for (int again = 0; again < 2; ++again) {
            ASSERT_TRUE(succeeds("Sardeen"));
            EXPECT_EQ(read_file("vintara.em3i"), three);
            EXPECT_TRUE(contains(read_file("vintara.em3j"), "-filetype Emijacks.out"));
            // From 15 and 101 over 3 analyses: the mean is 5 and the variance (101 - 225 / 3) / 2
            // = 13, whose root is 3.6056. The d values are all equal, so their variance is zero up
            // to rounding and must print as 0.0000.
            EXPECT_TRUE(
                read_file("vintara.em3j")
                    .ends_with(
                        "-boots 3  -start\n 1  2  0.1001     5.0000     3.6056     1.0000     2.0000"
                        "     0.1000     0.0000 "));
        }
    }
}

TEST_F(Summarising, NeedsOneAnalysisOfItsOwnTrait) {
    // Three inputs that give no summary: sums of no analysis, a file whose type says that it is a
    // summary already, and sums of another trait.
    for (const std::string& text : {sums("Emiboot.out", 0), sums("Emiboots.out", 2),
                                    replaced(sums("Emiboot.out", 2), "-trait 1", "-trait 2")}) {
        write_file("vintara.em3a", text);
        ASSERT_TRUE(succeeds("Sardeen"));
        EXPECT_EQ(read_file("vintara.em3b"), "");
    }
    // The file without analyses gives way to the one analysis found under the summary's name. A
    // single analysis has a deviation of 0, where dividing by count - 1 would divide by zero.
    // Under -L 1 the LR of 2 becomes 0.4343, while the effects keep their values.
    write_file("vintara.em3a", sums("Emiboot.out", 0));
    write_file("vintara.em3b", sums("Emiboot.out", 1));
    ASSERT_TRUE(succeeds("Sardeen -L 1"));
    EXPECT_EQ(table_between(read_file("vintara.em3b"), "-start", "-e"),
              (Table{{1, 2, 0.1001, 0.4343, 0, 1, 0, 0.1, 0}}));
}

TEST_F(Summarising, TellsTheBackgroundUnderWhichTheSumsWereMade) {
    write_file("vintara.em6a",
               replaced(sums("Emiboot.out", 2), "-Model 3", "-window 15 -background 8 -Model 6"));
    // The run names no window or background, so the values in the summary have to be the 15 and 8
    // of the sums file.
    ASSERT_TRUE(succeeds("Sardeen -M 6"));
    EXPECT_TRUE(contains(read_file("vintara.em6b"), "\n-window      15.00 "));
    EXPECT_TRUE(contains(read_file("vintara.em6b"), "\n-background      8 "));
}

// The genome's maxima are 1..count in some order, plus `shift`; the chromosomes' are fractions.
std::string maxima(int trait, int count, double shift) {
    std::string text =
        formatted("#  1 -filetype EmipermE.out\n-Model 3\n-trait %d\n -start  ", trait);
    for (int r = 1; r <= count; ++r) {
        // The product is taken before the remainder. As 37 shares no factor with the counts used
        // here, r = 1..count meets each remainder once: the maxima are shift + 1 to shift + count,
        // shuffled, so a reader that does not sort them goes wrong.
        const double h = shift + 1 + 37 * r % count;
        text += formatted("\n%5d %15.5f %15.5f %15.5f", r, h, h / 2, h / 4);
    }
    return text;
}

// A scan of one test position, and a test made on it.
void write_scan_and_test(const char* comparisonwise_head) {
    // The three fields of the site, the LR and 17 zeros make up the 21 fields of a scan row.
    std::string row = " 1 1 0.1001 9.0";
    for (int field = 5; field <= 21; ++field) row += " 0.0";
    write_file("vintara.em", "-Model 3\n-trait 1\n-cross B1 Cross\n-s\n" + row + "\n-e\n");
    write_file("vintara.em3c", formatted("%s\n    1   1   1  0.10010    9.00000   0.500000         "
                                         "50    -end\n",
                                         comparisonwise_head));
}

TEST_F(Summarising, TakesTheThresholdFromTheLastTestOfTheTrait) {
    write_scan_and_test("-Model 3 -trait 1 -rwd -perm 100 -start");
    write_file("vintara.em3e", maxima(1, 100, 500) + maxima(1, 100, 0) + maxima(2, 100, 700));
    // Neither run fits the tests, which are of model 3 and traits 1 and 2: one asks for model 6,
    // the other for trait 3 through its own resource file.
    for (const char* options : {"-M 6 -S 7", "-M 3 -R other.rc"}) {
        write_file("other.rc", "-whichtrait 3\n");
        EXPECT_TRUE(gives_notice(formatted("Sardeen %s", options),
                                 "permutation files that are not used: 2 (first: vintara.em3c; "));
    }
    EXPECT_TRUE(contains(read_file(".stderr"), "of model 3 and trait 3, the threshold is 7)"));
    // Of the two tests of trait 1 the later one counts, with maxima 1 to 100. The threshold is 96
    // because five of the hundred, 96 to 100, reach it. The maxima above 500 and those of trait 2
    // must leave no trace.
    ASSERT_TRUE(gives_notice("Sardeen -M 3 -S 7",
                             "thresholds from permutations in place of the "
                             "-S given: 1 (first: 96 from vintara.em3e, "
                             "not -S 7)"));
    EXPECT_EQ(threshold(), 96.0);
    // The -S of the resource file, which the run does not tell.
    EXPECT_TRUE(succeeds_quietly("Sardeen -M 3"));
    // Chromosome 2 has a quarter of the genome's maxima, so the levels are 91, 96, 98 and 100
    // divided by 4.
    EXPECT_TRUE(contains(read_file("vintara.log"),
                         "\n\n-start\n Performed 100 permutations of the phenotypes and genotypes"
                         "\nHere are the Experimentwise significance levels for different sizes "
                         "alpha for chromosome 2"
                         "\nPermutation significance level for alpha = 0.1   : 22.7500"
                         "\nPermutation significance level for alpha = 0.05  : 24.0000"
                         "\nPermutation significance level for alpha = 0.025 : 24.5000"
                         "\nPermutation significance level for alpha = 0.01  : 25.0000"
                         "\n-end of shuffling results\n\n"));
    // An alpha of 0.2 leaves the 20 values from 81 up. One outside 0 to 1 stops at the largest or
    // smallest maximum and must not index past the list. Under -L 1 the 96 is divided by 2 ln 10,
    // which is 48 / ln 10.
    for (const auto& [options, expected] : {std::pair("-a 0.2", 81.0),
                                            {"-a -1", 100.0},
                                            {"-a 1e308", 1.0},
                                            {"-a 0.05 -L 1", 48.0 / std::log(10.0)}}) {
        ASSERT_TRUE(succeeds(formatted("Sardeen %s", options)));
        EXPECT_NEAR(threshold(), expected, 1e-4) << options;
    }
}

TEST_F(Summarising, SetsNoThresholdFromTooFewMaxima) {
    write_file("vintara.em3c", "-Model 3 -trait 1 -perm 10 -start");
    const std::string ten = maxima(1, 10, 20);
    // In the first text the ten lines of trait 2 must not make up for the nine of trait 1. The
    // second loses its last six characters, so its final 5.25000 becomes 5: still a number, but a
    // line broken off that must not count.
    for (const std::string& text :
         {maxima(1, 9, 20) + maxima(2, 10, 20), ten.substr(0, ten.size() - 6)}) {
        write_file("vintara.em3e", text);
        // Emptied for each text, so that the message of the first cannot pass for that of the
        // second.
        write_file("vintara.log", "");
        ASSERT_TRUE(gives_notice("Sardeen -S 7", "permutation files that are not used"));
        EXPECT_EQ(threshold(), 7.0);
        EXPECT_TRUE(contains(read_file("vintara.log"), "holds only 9 of the 10 permutations"));
    }
}

}  // namespace
}  // namespace vintara::test
