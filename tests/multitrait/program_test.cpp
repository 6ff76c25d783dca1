// Pelloran as its user sees it: the files, the choice of data, and what it does with bad input.
#include <algorithm>
#include <filesystem>
#include <tuple>

#include "base/path.h"
#include "genotype/ecm_rules.h"
#include "multitrait_study.h"

namespace vintara::test {
namespace {

class Pelloran : public InScratchFolder {
protected:
    Pelloran() {
        // The plus sign marks the traits that -t 0 analyses, here 1 and 3. Trait 2 carries no sign
        // and is taken only by a number that includes it.
        study.map.trait_names = {"+A", "B", "+C"};
        write_study(study);
    }

    // Static, because it is called to initialise study.
    static CrossDesign design() {
        CrossDesign three_traits = two_trait_design("SF2");
        three_traits.traits = 3;
        three_traits.individuals = 40;
        return three_traits;
    }

    // The text of the joint rows, from a run with no earlier results or settings.
    static std::string joint_rows(const std::string& options) {
        // Without removing vintara.rc the options of an earlier run would carry over to this one.
        // The check is not a fatal one because those of GoogleTest need a function that returns
        // void.
        EXPECT_TRUE(succeeds("rm -f vintara.em? vintara.rc; Pelloran -d 10 " + options));
        // Leaves out the head, which names the model and options, so that runs with different
        // options can be compared as text.
        return text_from(read_file("vintara.em0"), "\n-s\n");
    }

    SimulatedCross study = simulate_cross(design());
};

TEST_F(Pelloran, EachRunAddsASectionToTheJointFileAndToThoseOfTheAnalysedTraits) {
    // The values of -w and -n cannot be used, and the head below shows the defaults 10.00 and 5 in
    // their place.
    ASSERT_TRUE(succeeds("Pelloran -t 0 -c 2 -d 15 -I 14 -w wide -n -1"));
    // Gives the code only. The other options come from the settings that the first run saved.
    ASSERT_TRUE(succeeds("Pelloran -I 31"));
    EXPECT_FALSE(file_exists("vintara.em2"));
    const std::string joint = read_file("vintara.em0");
    EXPECT_TRUE(contains(joint, R"(
#  The position is from the left telomere on the chromosome
-window      10.00      Window size for model 6
-background      5      Background parameters in model 6
-Model           3      Model number
-traits          2      Number of Traits in Joint Analysis
-Names )"
                                "\n\t 1   +A\n\t 3   +C"
                                R"(
-cross         SF2      Cross
-ihypo          14      Hypothesis test
# Chromosome   Marker   MarkerName  Position    LR(H1:H0)  LR( GxE )       a      )"
                                R"(
-s
     2          1     Marker2.1  0.0001000 )"));
    // The end of the first section is followed directly by the head of the second.
    EXPECT_TRUE(contains(joint, "\n-e\n#"));
    EXPECT_TRUE(contains(joint, "\n-ihypo          31 "));
    EXPECT_TRUE(joint.ends_with("\n-e\n"));
    EXPECT_TRUE(contains(read_file("vintara.em3"), "\n-trait           3      Trait : +C\n"));
    EXPECT_TRUE(contains(read_file("vintara.em3"), " Marker2_2  0.3501000 "));
    // Each interval starts anew, 0.01 cM past its left marker. With steps of 15 cM the two
    // intervals of 20 cM give 0.01, 15.01, 20.01 and 35.01.
    EXPECT_EQ(result_rows(3).size(), 4u);
}

TEST_F(Pelloran, ALeftFlankHasNoMarkerName) {
    make_default_marker_names(study.map);
    study.map.tail = 5.0;
    // Elements 0 and 3 are the stretches before the first and after the last of the three markers,
    // which are scanned too once the map has tails.
    for (Array<double>& fractions : study.map.intervals) fractions[0] = fractions[3] = 0.05;
    write_study(study);
    const std::string rows = joint_rows("-t 0 -c 1");
    EXPECT_TRUE(contains(rows, "\n     1          0     Marker1.0  0.0001000 "));
    // A fraction of 0.05 is -50 * ln(0.9) = 5.268 cM by Haldane's function. The right flank thus
    // starts at 5.268 + 40 + 0.01 = 45.278 cM, and positions count from the telomere.
    EXPECT_TRUE(contains(rows, "\n     1          3             c1m3  0.45278"));
    EXPECT_FALSE(contains(rows, "-666"));
}

TEST_F(Pelloran, AnIndividualThatLacksAnAnalysedTraitTakesNoPart) {
    study.individuals[5].traits[2] = missing_trait;  // not analysed
    study.individuals[7].traits[3] = missing_trait;
    write_study(study);
    const std::string with_gaps = joint_rows("-t 0");
    // Any value would do here, as trait 2 is not analysed. What counts is that individual 5 took
    // part in both runs, whereas the gap in trait 3 has to act exactly like keep = false.
    study.individuals[5].traits[2] = 1.0;
    study.individuals[7].keep = false;
    write_study(study);
    EXPECT_EQ(with_gaps, joint_rows("-t 0"));
}

TEST_F(Pelloran, Model6WithoutRanksForTheAnalysedTraitsIsIntervalMappingAndSaysSo) {
    const std::string interval_mapping = joint_rows("-t 0 -M 3");
    // Ranks that are absent, belong to another trait or name unknown markers count as lacking
    // input. Sections that are present but empty are a result of the ranking, that no marker was
    // chosen, and have a wording of their own.
    constexpr const char* lacks_input =
        "fall back to interval mapping, as their model lacks its input: 1 (first: the traits 1 3 "
        "under model 6: ";
    const std::tuple<const char*, const char*, const char*> cases[] = {
        {"", lacks_input, "there is no vintara.sr"},
        {"-FB for -trait 2\n-start\n2 2 1 9.5 100\n-end\n", lacks_input,
         "vintara.sr has no ranks of method 2 (forward-backward)"},
        {"-FB for -trait 1\n-start\n9 2 1 9.5 100\n-end\n-FB for -trait 3\n-start\n-end\n",
         lacks_input, "the ranks in vintara.sr name no marker of the map"},
        {"-FB for -trait 1\n-start\n-end\n-FB for -trait 3\n-start\n-end\n",
         "are interval mapping, as their section of ranks is empty: 1 (first: the traits 1 3 under "
         "model 6: ",
         "Wirrel ranked no marker by method 2 (forward-backward) in vintara.sr"},
    };
    for (const auto& [ranks, kind, why] : cases) {
        // The file of the previous case must not serve the next, least of all the case that needs
        // it absent.
        std::filesystem::remove("vintara.sr");
        if (*ranks) write_file("vintara.sr", ranks);
        EXPECT_TRUE(gives_notice("rm -f vintara.em? vintara.rc; Pelloran -d 10 -t 0 -M 6",
                                 formatted("%s%s)", kind, why)));
        EXPECT_EQ(text_from(read_file("vintara.em0"), "\n-s\n"), interval_mapping);
        // The head has to show the model that was really fitted, not the model 6 that was asked
        // for.
        EXPECT_TRUE(contains(read_file("vintara.em1"), "\n-background      0 "));
        EXPECT_TRUE(contains(read_file("vintara.em1"), "\n-Model           3 "));
    }
}

// Emtoran's other models have no joint form: asked for one, Pelloran must not pass for it.
TEST_F(Pelloran, AModelOfEmtoranAloneIsIntervalMappingAndSaysSo) {
    const std::string interval_mapping = joint_rows("-t 0 -M 3");
    // With ranks at hand, the fall back can only come from the model number.
    write_file("vintara.sr", ranks_section(1, {"1 1 1"}));
    for (const int model : {1, 2, 4, 5, 8}) {
        SCOPED_TRACE(model);
        EXPECT_TRUE(gives_notice(
            formatted("rm -f vintara.em? vintara.rc; Pelloran -d 10 -t 0 -M %d", model),
            formatted("interval mapping, as their model lacks its input: 1 "
                      "(first: the traits 1 3 under model %d: Pelloran has "
                      "a background in models 6 and 7 only)",
                      model)));
        EXPECT_EQ(text_from(read_file("vintara.em0"), "\n-s\n"), interval_mapping);
    }
}

// Emtoran takes its background count from the resource file, so Pelloran must leave it there.
TEST_F(Pelloran, ShowsTheRankedMarkersThatServeAndLeavesTheBackgroundCountAsItWas) {
    write_file("vintara.sr", ranks_section(1, {"1 1 1", "2 2 2"}) + ranks_section(3, {"2 2 1"}));
    ASSERT_TRUE(succeeds_quietly("Pelloran -d 10 -t 0 -M 6 -n 7"));
    // Marker 2 of chromosome 2 is ranked for both traits and counts once, so two distinct markers
    // serve. The 7 that was asked for appears only in the resource file.
    EXPECT_TRUE(contains(read_file("vintara.em0"), "\n-background      2 "));
    EXPECT_TRUE(contains(read_file("vintara.rc"), "\n-nbp                7  #"));
    ASSERT_TRUE(succeeds("Emtoran -d 10 -t 1 -M 6 -o scan.em"));
    EXPECT_TRUE(contains(read_file("scan.em"), "\n-background      2 "));
    EXPECT_TRUE(contains(read_file("vintara.rc"), "\n-nbp                7  #"));
}

TEST_F(Pelloran, Model6TakesTheRanksOfTheMethodThatWirrelLastUsed) {
    write_file("vintara.sr", ranks_section(1, {"2 2 1"}));
    const std::string expected = joint_rows("-t 0 -M 6");
    for (const auto& [method, word] : {std::pair(0, "-Forward"), {1, "-Backward"}}) {
        // The forward-backward section comes first and ranks a different marker. Each method must
        // pass over it to its own section, or the rows would differ from the expected ones.
        write_file("vintara.sr", ranks_section(1, {"1 1 1"}) +
                                     replaced(ranks_section(1, {"2 2 1"}), "-FB", word));
        write_file("own.rc", formatted("-srM %d\n", method));
        EXPECT_EQ(joint_rows("-R own.rc -t 0 -M 6"), expected) << word;
    }
}

TEST_F(Pelloran, TheRatiosDoNotDependOnTheUnitsOfTheTraits) {
    joint_rows("-t 4 -I 31");
    const Table before = result_rows(0);
    // Trait 1 changes its scale and trait 3 its origin. Neither may move a likelihood ratio,
    // although the effects of trait 1 grow with it, which is why only the ratio fields are
    // compared.
    for (Individual& individual : study.individuals) {
        individual.traits[1] *= 1e100;
        individual.traits[3] += 1e6;
    }
    write_study(study);
    joint_rows("-t 4 -I 31");
    const Table after = result_rows(0);
    // Two chromosomes with two intervals each, and positions 0.01 and 10.01 cM into every
    // interval.
    ASSERT_EQ(after.size(), 8u);
    for (std::size_t i = 0; i < after.size(); ++i) {
        for (const int k : {4, 5, 6}) EXPECT_NEAR(after[i][k], before[i][k], 2e-4);
    }
}

TEST_F(Pelloran, TraitsWithoutAFitGiveFailedRowsAndAnAutomaticRunDoesNotWait) {
    // A copy of trait 1 or the sum of traits 1 and 2 makes the residual covariance singular. The
    // sum does so only with all three traits together. At a scale of 1e200 the squares, near
    // 1e400, exceed the range of a double.
    const struct {
        double (*third_trait)(const Array<double>& traits);
        const char* message;
    } cases[] = {
        {[](const Array<double>& y) { return y[1]; }, "Residual covariance is sigular"},
        {[](const Array<double>& y) { return y[1] + y[2]; }, "Residual covariance is sigular"},
        {[](const Array<double>& y) { return y[3] * 1e200; }, "Bailing out of ECM algorithm..."},
    };
    for (const auto& [third_trait, message] : cases) {
        SimulatedCross changed = study;
        for (Individual& i : changed.individuals) i.traits[3] = third_trait(i.traits);
        write_study(changed);
        const Outcome outcome = run("rm -f vintara.em?; Pelloran -A -t 4 -d 10 -I 34");
        EXPECT_EQ(outcome.exit_code, 0);
        EXPECT_TRUE(contains(outcome.out, message));
        EXPECT_FALSE(contains(outcome.out, "<CR>"));
        // 16 is two for each of the 8 positions.
        EXPECT_TRUE(contains(outcome.err, "counts as -666: 16 (first: chromosome 1, marker 1,"));
        ASSERT_EQ(result_rows(1).size(), 8u);
        // Trait 1 is sound by itself, but the fit is joint, so its file must show the failure as
        // well.
        for (const std::vector<double>& row : result_rows(1)) {
            EXPECT_EQ(std::vector(row.begin() + ratio_field, row.end()),
                      std::vector({failed_ratio, failed_ratio, failed_effect, failed_effect}));
        }
    }
}

// As if the trait had not been selected, but with a notice.
TEST_F(Pelloran, PassesOverAConstantOrEmptyTraitAmongSeveral) {
    study.map.trait_names = {"+A", "+B", "-C"};
    write_study(study);
    // The reference run, in which the minus sign keeps trait 3 out.
    const std::string without_third = joint_rows("-t 0");
    // A trait that is missing throughout would otherwise leave nobody in the analysis, since an
    // individual without an analysed trait takes no part. 0.1 has no exact binary form, so a
    // variance computed about its mean need not come out as exactly 0.
    for (const double third : {0.1, missing_trait}) {
        SimulatedCross changed = study;
        changed.map.trait_names = {"+A", "+B", "+C"};
        for (Individual& individual : changed.individuals) individual.traits[3] = third;
        write_study(changed);
        const Outcome outcome = run("rm -f vintara.em? vintara.rc; Pelloran -A -V -d 10 -t 0");
        EXPECT_EQ(outcome.exit_code, 0);
        EXPECT_EQ(outcome.out, "");
        EXPECT_TRUE(contains(outcome.err,
                             "Notice: traits without two different values, passed "
                             "over: 1 (first: trait 3)\n"));
        EXPECT_EQ(text_from(read_file("vintara.em0"), "\n-s\n"), without_third);
        EXPECT_FALSE(file_exists("vintara.em3"));
    }
}

TEST_F(Pelloran, ADesignWithAsManyIndependentColumnsAsIndividualsFailsItsIntervalsOnly) {
    // The mean and two columns for each ranked marker, where the interval is outside the window of
    // all three: 7 columns leave 4 individuals no residual. Some depend on the others, so that they
    // would leave 5 individuals one, and then the interval has a fit.
    for (Individual& individual : study.individuals) individual.keep = individual.number <= 4;
    write_study(study);
    write_file("vintara.sr", ranks_section(1, {"2 1 1", "2 2 2", "2 3 3"}));
    joint_rows("-t 1 -M 6");
    EXPECT_EQ(result_rows(0).front()[ratio_field], failed_ratio);
    // In the last interval markers 2 and 3 are its own bounds, and only marker 1, 20 cM away, lies
    // outside the window. The mean and two columns leave 4 individuals one residual. The small
    // margin allows for where the iteration stops.
    EXPECT_GT(result_rows(0).back()[ratio_field], -0.001);
}

TEST_F(Pelloran, ATraitThatTheGenotypeFixesHasNoVarianceToFit) {
    for (Individual& individual : study.individuals) {
        individual.traits[1] = individual.markers[1][1] == stored_code::AA ? 3.0 : 1.0;
    }
    write_study(study);
    // With steps of 100 cM each interval is tested only at 0.01 cM, where the QTL practically
    // coincides with the left marker. Under H3 a = 1 and d = -1 then reproduce the values 1, 1 and
    // 3 exactly, and the residual variance shrinks to nothing.
    const Outcome outcome = run("Pelloran -A -t 0 -d 100 -I 31");
    EXPECT_TRUE(contains(outcome.out, "Bailing out of ECM algorithm doing single trait"));
    EXPECT_TRUE(contains(outcome.err, "Notice: fits that failed"));
    // H3 fails, and the additive fit beside it stands.
    const std::vector<double> row = result_rows(1).front();
    EXPECT_EQ(row[4], failed_ratio);
    EXPECT_EQ(row[5], failed_ratio);
    EXPECT_GT(row[6], 10.0);
    EXPECT_EQ(row[7], failed_effect);
    // The slope through 1, 1 and 3 at 0, 1 and 2 alleles, in the F2 proportions 1:2:1, has
    // covariance 0.5 over variance 0.5, so a is about 1.
    EXPECT_NEAR(row[9], 1.0, 0.3);
}

TEST_F(Pelloran, RefusalsLeaveNoResults) {
    write_file("damaged.sr", ranks_section(1, {"2 x 1"}));
    write_file("elsewhere.sdn", "-start model\n-t 1\n-k 1 -number 1\n-l 1 9 1 0.1 0.1 1 0\n-end\n");
    // With every trait marked by a minus sign, neither -t 0 nor a number beyond the last trait
    // selects one. A trait named by its own number is still taken, so -t 2 gets as far as its
    // count of two individuals.
    study.map.trait_names = {"-A", "-B", "-C"};
    for (Individual& individual : study.individuals) {
        if (individual.number > 2) individual.traits[2] = missing_trait;
    }
    write_study(study);
    const std::pair<const char*, const char*> cases[] = {
        {"-t -1", "the trait number -1 is negative"},
        {"-t 0", "0 selects no trait"},
        {"-t 2147483647", "selects no trait"},
        {"-t 2", "too few individuals"},
        {"-d 1e-300", "too small to advance"},
        {"-M 6 -S damaged.sr", "damaged.sr, line 3"},
        {"-M 7", "vintara.sdn: cannot be read"},
        {"-M 7 -E elsewhere.sdn", "which the map lacks"},
        {"-o missing/vintara.em", "missing/vintara.em0: cannot be written"},
    };
    for (const auto& [options, reason] : cases) {
        EXPECT_TRUE(is_refused(formatted("Pelloran %s", options), reason));
    }
    EXPECT_FALSE(file_exists("vintara.em0"));
    EXPECT_TRUE(contains(read_file("vintara.log"), "Had trouble reading the QTL data from"));

    // On Linux /dev/full can be opened, but each write to it fails for lack of space. This covers
    // an error during writing, whereas the missing folder above already fails when the file is
    // opened.
    std::filesystem::create_symlink("/dev/full", "vintara.em1");
    EXPECT_TRUE(is_refused("Pelloran", "vintara.em1: cannot be written"));
}

}  // namespace
}  // namespace vintara::test
