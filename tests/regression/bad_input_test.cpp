/*
 * Runs the two regression programs on traits, options and files that they cannot use normally, and
 * checks that they end properly with finite results or a logged message. A test writes a simulated
 * study into its scratch folder, runs a command there through rows_of or is_refused, and reads
 * back the results or the log.
 */
#include "regression/refit.h"
#include "support/files.h"
#include "support/programs.h"

namespace vintara::test {
namespace {

class BadInput : public InScratchFolder {
protected:
    // The rows that the command writes, up to the end of its first section.
    static Table rows_of(const std::string& command) {
        // Neither results nor settings left by an earlier command may reach this one.
        std::filesystem::remove("out");
        std::filesystem::remove("vintara.rc");
        EXPECT_TRUE(succeeds(command + " -o out"));
        const std::string text = read_file("out");
        EXPECT_TRUE(is_all_finite(text)) << command;
        return command.starts_with("Wirrel") ? any_rows_between(text, "-start", "-end")
                                             : table_between(text, ")\n---", "\n-t");
    }

    // Takes the study by value, so the caller's traits stay as they are and the next trait starts
    // from the same genotypes. Values that were missing are overwritten too.
    static void write_with_trait(SimulatedCross study, const std::function<double(int)>& value_of) {
        for (Individual& individual : study.individuals) {
            individual.traits[1] = value_of(individual.number);
        }
        write_study(study);
    }

    static std::vector<double> column_of(const std::string& command, std::size_t k) {
        std::vector<double> column;
        for (const std::vector<double>& row : rows_of(command)) {
            // Rows that are too short or do not begin with a chromosome number are not marker
            // rows.
            if (row.size() > k && row[0] >= 1) column.push_back(row[k]);
        }
        return column;
    }
};

TEST_F(BadInput, ATraitThatCannotBeFittedGivesNoEvidence) {
    // In turn a constant, no value at all, a single value, and two values, through which a line
    // passes with no degrees of freedom left.
    const std::function<double(int)> traits[] = {
        [](int) { return 0.1; },
        [](int) { return missing_trait; },
        [](int i) { return i <= 1 ? i : missing_trait; },
        [](int i) { return i <= 2 ? i : missing_trait; },
    };
    for (const bool has_covariates : {false, true}) {
        SimulatedCross study = incomplete_cross("SF2");
        if (has_covariates) add_covariates(study);
        for (const auto& trait : traits) {
            write_with_trait(study, trait);
            // Removed so that the errorlevel found below comes from this run.
            std::filesystem::remove("vintara.log");
            // Column 4 is the LR with and without covariates, and there is one zero for each of
            // the ten markers.
            EXPECT_EQ(column_of("Kolvane -r 5", 4), std::vector<double>(10, 0.0));
            EXPECT_TRUE(contains(read_file("vintara.log"), "errorlevel"));
            for (const char* command : {"Wirrel -M 0", "Wirrel -M 1", "Wirrel -M 2"}) {
                rows_of(command);
                EXPECT_TRUE(contains(read_file("out"), "-start              -end\n"));
            }
        }
    }
}

TEST_F(BadInput, TheUnitAndOriginOfATraitDoNotMatter) {
    const SimulatedCross study = incomplete_cross("SF2");
    const auto statistics = [&study](double origin, double unit) {
        // The remainders are whole numbers of at most 18, so adding 1e12 to them is exact.
        write_with_trait(study, [=](int i) { return origin + unit * (i * i % 23); });
        return std::array{column_of("Kolvane", 4), column_of("Wirrel -M 0", 3),
                          column_of("Wirrel -M 1", 3)};
    };
    const auto expected = statistics(0.0, 1.0);
    EXPECT_EQ(statistics(1e12, 1.0), expected);
    EXPECT_EQ(statistics(0.0, 1e200), expected);
    // The largest value is 18 * 7e306 = 1.26e308, just within a double, but the plain sum of the
    // 70 values is 553 * 7e306 and overflows. At 1e200 it is the squares that would overflow.
    EXPECT_EQ(statistics(0.0, 7e306), expected);
}

TEST_F(BadInput, ExtremeOptionsGiveResults) {
    write_study(incomplete_cross("B1"));
    // The first entry asks for permutations as well, so that the seed is put to use.
    for (const std::string option : {"Kolvane -r 3 -s ", "Kolvane -r ", "Kolvane -t ", "Wirrel -M ",
                                     "Wirrel -t ", "Wirrel -F ", "Wirrel -B ", "Wirrel -u "}) {
        for (const char* value : {"0", "-1", "2147483647", "1e-300", "1e308", "text"}) {
            rows_of(option + value);
        }
    }
}

TEST_F(BadInput, AFailedReadIsLoggedAndLeavesTheResultsAsTheyWere) {
    write_study(incomplete_cross("B1"));
    const std::string data = read_file("vintara.cro");
    write_file("short.cro", data.substr(0, data.size() - 200));
    // Stands for the results of an earlier run. It survives only if the data are read before the
    // output is opened for writing.
    write_file("out", "earlier results");
    const std::pair<const char*, const char*> cases[] = {
        {"Kolvane -i absent.cro", "Had trouble reading n from absent.cro\n"},
        {"Kolvane -i short.cro", "Had trouble reading the data from short.cro\n"},
        {"Wirrel -i absent.cro", "\n\nHad trouble reading in the sample size from absent.cro...\n"},
        {"Wirrel -i short.cro", "\n\nHad trouble reading in the data from short.cro...\n"},
    };
    for (const auto& [command, message] : cases) {
        EXPECT_TRUE(is_refused(std::string(command) + " -o out", ".cro"));
        EXPECT_TRUE(contains(read_file("vintara.log"), message));
    }
    EXPECT_EQ(read_file("out"), "earlier results");
    // /dev/full opens normally and fails on writing, so this error shows up only when the text is
    // flushed. The folder below is absent, so there the opening itself fails.
    EXPECT_TRUE(is_refused("Kolvane -o /dev/full", "cannot be written"));
    EXPECT_TRUE(is_refused("Wirrel -o no/folder", "cannot be written"));
}

}  // namespace
}  // namespace vintara::test
