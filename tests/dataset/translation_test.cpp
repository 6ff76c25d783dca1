#include <gtest/gtest.h>

#include "base/text.h"
#include "dataset/fixtures.h"
#include "support/files.h"
#include "support/programs.h"
#include "support/simulated_cross.h"

namespace vintara::test {
namespace {

class TranslatingRun : public InScratchFolder {};

// 65 individuals, so that every format breaks its rows, with missing, dominant and categorical
// values and with marker names that differ only in their ninth character.
SimulatedCross awkward_study(const std::string& cross) {
    SimulatedCross study = simulate_cross(
        {.cross = cross, .individuals = 65, .markers = 3, .traits = 2, .missing_markers = 0.1});
    make_default_names(study.map);
    for (int j = 1; j <= 6; ++j) study.map.marker_names[j] = formatted("D10Mit12%d", j);
    study.map.trait_names = {"+yield", "-height"};
    for (Individual& one : study.individuals) {
        one.traits = {one.number * 0.25 - 8.0, one.number % 7 ? one.number * 1.5 : missing_trait};
    }
    study.individuals[2].markers[1][1] = stored_code::not_aa;
    study.individuals[60].markers[2][3] = stored_code::not_AA;
    add_category(study, "sex", {"f", "m", "."});
    return study;
}

DataSet there_and_back(int format) {
    EXPECT_TRUE(succeeds(formatted("Tambrel -i vintara.cro -o there -g %d", format)));
    EXPECT_TRUE(succeeds_quietly("Tambrel -i there -o back.cro"));
    return load_data_set("back.cro");
}

TEST_F(TranslatingRun, EveryReadableFormatGivesBackWhatItCanHold) {
    const std::pair<int, const char*> formats[] = {
        {0, "SF2"}, {1, "SF2"}, {2, "RF2"}, {5, "SF2"}, {6, "SF2"}};
    for (const auto& [format, cross] : formats) {
        SCOPED_TRACE(format);
        SimulatedCross study = awkward_study("SF2");
        write_study(study);
        const DataSet back = there_and_back(format);
        if (format >= 2) {
            for (Individual& one : study.individuals) one.other_traits = {};
        }
        EXPECT_EQ(summary(back.individuals), summary(study.individuals));
        EXPECT_EQ(back.cross.Thecross, cross);
        EXPECT_EQ(back.map.trait_names, study.map.trait_names);
        EXPECT_EQ(back.map.marker_names, study.map.marker_names);
        EXPECT_NEAR(back.map.intervals[2][2], study.map.intervals[2][2], 1e-6);
    }
}

TEST_F(TranslatingRun, ABackcrossToTheSecondParentSurvivesMapmaker) {
    const SimulatedCross study = simulate_cross({.cross = "B2", .individuals = 9});
    write_study(study);
    const DataSet back = there_and_back(2);
    EXPECT_EQ(back.cross.Thecross, "B2");
    EXPECT_EQ(back.individuals[9].markers, study.individuals[9].markers);
}

TEST_F(TranslatingRun, TheHalvesOfDesignIiiSurviveTheFlexibleFormat) {
    for (SimulatedCross study : {awkward_study("SF2"), simulate_cross({.cross = "SF2"})}) {
        study.cross = parse_cross_type("T(B3)SF2");
        for (Individual& one : study.individuals) one.backcross = one.number % 3 ? 1 : 2;
        write_study(study);
        const DataSet back = there_and_back(1);
        EXPECT_EQ(back.map.nother, study.map.nother);
        for (const Individual& one : back.individuals) {
            EXPECT_EQ(one.backcross, study.individuals[one.number].backcross);
        }
    }
}

TEST_F(TranslatingRun, TheInputMayBeTheOutput) {
    const SimulatedCross study = awkward_study("B1");
    write_study(study);
    ASSERT_TRUE(succeeds("Tambrel -i vintara.cro -g 1"));
    EXPECT_TRUE(contains(read_file("vintara.cro"), "-TranslationTable"));
    ASSERT_TRUE(succeeds("Tambrel -i vintara.cro"));
    EXPECT_EQ(summary(load_data_set("vintara.cro").individuals), summary(study.individuals));
}

TEST_F(TranslatingRun, MapmakerDataWithoutAMapGetOne) {
    write_file("in.raw", "data type ri self\n2 2 1\n*Left AB\n*Right BB\n*size 1 2\n");
    ASSERT_TRUE(succeeds("Tambrel -i in.raw"));
    const DataSet data = load_data_set("vintara.cro");
    EXPECT_EQ(summary(data.individuals), "AB 1 | BB 2");
    EXPECT_EQ(data.map.marker_names, (Array<std::string>{"Left", "Right"}));
    EXPECT_NEAR(data.map.intervals[1][1], 0.1, 1e-6);
}

TEST_F(TranslatingRun, EachKindOfTroubleGetsOneLineOnStandardErrorAndInTheLog) {
    write_file("in.raw", "data type ri self\n3 2 1\n*Left AxB\n*Right Byz\n*size 1,5 2,5 -\n");
    const std::string symbols =
        "Notice: genotype symbols that the file does not define, taken as missing: 3 "
        "(first: \"x\" in in.raw, line 3)\n";
    EXPECT_TRUE(gives_notice("Tambrel -i in.raw", symbols));
    EXPECT_EQ(read_file(".stderr"),
              symbols +
                  "Notice: trait values that are no number, taken as missing: 2 "
                  "(first: \"1,5\" in in.raw, line 5)\n");

    write_file("in.cro", "-n 2\n-cross B1\n-traits 1\n-s\n1 1 2 -1 0.5\n2 1 9 1 NA\n-e\n");
    EXPECT_TRUE(gives_notice("Tambrel -i in.cro", "missing: 1 (first: \"9\" in in.cro, line 6)\n"));
}

TEST_F(TranslatingRun, ARefusedRunLeavesTheDataSetAndTheMapAsTheyWere) {
    const std::string plabqtl =
        "-filetype plabqtl1.qdt\n2 1 1 1 1 0 0 2 1 \nm AB\ny 1 2\n*c 1\nm\n";
    const std::string cases[][3] = {
        {"nothing to go by", "", "is not a standard, flexible"},
        {"# -filetype Drovik.out \n-n 5", "", "is not a standard, flexible"},
        {std::string("data type\0", 10), "", "is not a plain text file"},
        {"-n 2\n-cross B1\n-traits 1\n-s\n1 1 1 1 1 1 1 1 1 1 1 1 0.5\n-e\n", "", "1 of 2"},
        {"-Cross B1", "", "has no -start"},
        {"-Cross B1", "-m typo.map", "typo.map: does not exist"},
        {"", "-i typo.cro", "typo.cro: cannot be read"},
        {replaced(plabqtl, "*c 1\nm", "*c 1\nz"), "", "names none of its markers"},
        {plabqtl, "-o /dev/full", "cannot be written"},
        {plabqtl, "-m /dev/full/x", "cannot be written"},
    };
    write_study(simulate_cross({}));
    const std::string map = read_file("vintara.map");
    const std::string data_set = read_file("vintara.cro");
    for (const auto& [text, options, reason] : cases) {
        write_file("input", text);
        EXPECT_TRUE(is_refused("Tambrel -i input " + options, reason));
        EXPECT_EQ(read_file("vintara.map"), map);
        EXPECT_EQ(read_file("vintara.cro"), data_set);
    }
    EXPECT_TRUE(contains(read_file("vintara.log"),
                         "Bailing out, because filetype of ...input... can't be determined."));
}

}  // namespace
}  // namespace vintara::test
