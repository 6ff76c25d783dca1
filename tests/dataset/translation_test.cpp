/*
 * Translates data sets between file formats with Tambrel -i and checks what survives, what is lost
 * and which notices tell of the loss. For a round trip, a simulated study is written to
 * vintara.cro, and there_and_back turns it into the wanted format and then into back.cro, which is
 * compared with the study still in memory. Other tests write small files by hand, so that an odd
 * value stands on a known line that the notice must name. The map and the resource file carry over
 * from one command to the next within a test, so the commands cannot be reordered freely.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <vector>

#include "base/text.h"
#include "dataset/fixtures.h"
#include "support/files.h"
#include "support/programs.h"
#include "support/simulated_cross.h"

namespace vintara::test {
namespace {

// Adds no files of its own, so each test must write its study or input before it runs a program.
class TranslatingRun : public InScratchFolder {};

// 65 individuals, so that every format breaks its rows, with missing, dominant and categorical
// values and with marker names that differ only in their ninth character.
SimulatedCross awkward_study(const std::string& cross) {
    SimulatedCross study = simulate_cross(
        {.cross = cross, .individuals = 65, .markers = 3, .traits = 2, .missing_markers = 0.1});
    // The default names come first, because the loop below replaces entries 1 to 6 one by one.
    make_default_names(study.map);
    for (int j = 1; j <= 6; ++j) study.map.marker_names[j] = formatted("D10Mit12%d", j);
    // A leading plus or minus sign makes a trait name look like a keyword or an option of the file
    // formats.
    study.map.trait_names = {"+yield", "-height"};
    for (Individual& one : study.individuals) {
        // The first trait runs from -7.75 to 8.25 and is exactly 0 for individual 32. The second
        // is missing for each multiple of 7, which makes nine of the 65.
        one.traits = {one.number * 0.25 - 8.0, one.number % 7 ? one.number * 1.5 : missing_trait};
    }
    // Set after the simulation, so that its random missing markers cannot overwrite these two
    // codes. Individuals count from 1, and the markers are indexed by chromosome and then by
    // marker.
    study.individuals[2].markers[1][1] = stored_code::not_aa;
    study.individuals[60].markers[2][3] = stored_code::not_AA;
    add_category(study, "sex", {"f", "m", "."});
    return study;
}

// A file of each format, as a translation into another format does not replace a standard one.
DataSet there_and_back(int format) {
    EXPECT_TRUE(succeeds(formatted("Tambrel -i vintara.cro -o there%d -g %d", format, format)));
    // The first command may give notices, as a format can lose something, but the file it wrote
    // must read back without any.
    EXPECT_TRUE(succeeds_quietly(formatted("Tambrel -i there%d -o back.cro", format)));
    return load_data_set("back.cro");
}

TEST_F(TranslatingRun, EveryReadableFormatGivesBackWhatItCanHold) {
    // Each format with the cross that an SF2 study comes back as; format 2 returns it as RF2.
    // Formats 3 and 4 are not in the list, as the tests here only write them.
    const std::pair<int, const char*> formats[] = {
        {0, "SF2"}, {1, "SF2"}, {2, "RF2"}, {5, "SF2"}, {6, "SF2"}};
    for (const auto& [format, cross] : formats) {
        SCOPED_TRACE(format);
        SimulatedCross study = awkward_study("SF2");
        write_study(study);
        const DataSet back = there_and_back(format);
        // From format 2 on, the formats listed here leave out other traits, so the expected study
        // drops them too. This has to follow write_study, or the file would never have held them.
        if (format >= 2) {
            for (Individual& one : study.individuals) one.other_traits = {};
        }
        EXPECT_EQ(summary(back.individuals), summary(study.individuals));
        EXPECT_EQ(back.cross.Thecross, cross);
        EXPECT_EQ(back.map.trait_names, study.map.trait_names);
        EXPECT_EQ(back.map.marker_names, study.map.marker_names);
        // Distances pass through decimal text on the way, so they are compared within a tolerance.
        EXPECT_NEAR(back.map.intervals[2][2], study.map.intervals[2][2], 1e-6);
    }
}

// "-traits 0" is what every format with no trait turns into; the analyses have nothing to scan.
TEST_F(TranslatingRun, GenotypesAloneGoThroughEveryFormatAndBack) {
    const SimulatedCross study =
        simulate_cross({.cross = "SF2", .individuals = 12, .traits = 0, .missing_markers = 0.2});
    for (const int format : {0, 1, 2, 5, 6}) {
        SCOPED_TRACE(format);
        write_study(study);
        const DataSet back = there_and_back(format);
        EXPECT_EQ(back.map.ntraits, 0);
        EXPECT_EQ(summary(back.individuals), summary(study.individuals));
    }
    // These two formats are only written, so a run without notices is all that is checked.
    for (const int format : {3, 4}) {
        EXPECT_TRUE(succeeds_quietly(formatted("Tambrel -i vintara.cro -o there -g %d", format)));
    }
    // The study written last still stands in vintara.cro, and each analysis must refuse it with
    // the reason rather than scan nothing.
    for (const char* const program : {"Kolvane", "Wirrel", "Emtoran", "Pelloran", "Ombrisk"}) {
        EXPECT_TRUE(is_refused(formatted("%s -i vintara.cro", program),
                               "vintara.cro: has no trait: it holds genotypes alone"));
    }
}

TEST_F(TranslatingRun, OtherTraitsThatAFormatCannotHoldAreTold) {
    SimulatedCross study = simulate_cross({.cross = "SF2", .individuals = 8});
    add_category(study, "+site", {"north", "south"});
    add_category(study, "sex", {"f", "m"});
    write_study(study);
    // These formats have room for both other traits, so nothing may be told.
    for (const int format : {0, 1, 3, 4}) {
        EXPECT_TRUE(
            succeeds_quietly(formatted("Tambrel -i vintara.cro -o there%d -g %d", format, format)));
    }
    // Both categories are lost here, hence the count of 2, and the notice names the first that was
    // added.
    for (const int format : {2, 5, 6}) {
        EXPECT_TRUE(
            gives_notice(formatted("Tambrel -i vintara.cro -o there%d -g %d", format, format),
                         formatted("Notice: other traits, which the format cannot hold, left out: "
                                   "2 (first: \"+site\" in there%d)\n",
                                   format)));
    }
}

TEST_F(TranslatingRun, ABackcrossToTheSecondParentSurvivesMapmaker) {
    const SimulatedCross study = simulate_cross({.cross = "B2", .individuals = 9});
    write_study(study);
    const DataSet back = there_and_back(2);
    EXPECT_EQ(back.cross.Thecross, "B2");
    // The name alone would not show that the genotypes came back for the right parent, so the
    // markers of the last individual are compared as well.
    EXPECT_EQ(back.individuals[9].markers, study.individuals[9].markers);
}

TEST_F(TranslatingRun, TheHalvesOfDesignIiiSurviveTheFlexibleFormat) {
    // One study carries other traits, missing values and long rows, the other is plain, so the
    // halves are tested both beside such columns and without them.
    for (SimulatedCross study : {awkward_study("SF2"), simulate_cross({.cross = "SF2"})}) {
        // The data are simulated as a plain SF2 and only then renamed, since the test is about the
        // labels and not about the genotypes.
        study.cross = parse_cross_type("T(B3)SF2");
        // Individuals 3, 6, 9 and so on go to the second half, the others to the first.
        for (Individual& one : study.individuals) one.backcross = one.number % 3 ? 1 : 2;
        write_study(study);
        const DataSet back = there_and_back(1);
        // However the format carries the halves, they may not come back as one more other trait.
        EXPECT_EQ(back.map.nother, study.map.nother);
        for (const Individual& one : back.individuals) {
            // Looked up by the individual's own number, so the check does not rest on the order in
            // which the file was read.
            EXPECT_EQ(one.backcross, study.individuals[one.number].backcross);
        }
    }
}

TEST_F(TranslatingRun, MapmakerDataWithoutAMapGetOne) {
    // The counts are 2 individuals, 2 markers and 1 trait. No map file exists yet, so the run has
    // to make one up.
    write_file("in.raw", "data type ri self\n2 2 1\n*Left AB\n*Right BB\n*size 1 2\n");
    ASSERT_TRUE(gives_notice("Tambrel -i in.raw",
                             "no real positions, for data without a map file: "
                             "1 (first: written to vintara.map)"));
    const DataSet data = load_data_set("vintara.cro");
    EXPECT_EQ(summary(data.individuals), "AB 1 | BB 2");
    EXPECT_EQ(data.map.marker_names, (Array<std::string>{"Left", "Right"}));
    // The made-up map puts neighbouring markers at a fixed interval of 0.1.
    EXPECT_NEAR(data.map.intervals[1][1], 0.1, 1e-6);

    // A name of two rows, in any case, would stand twice in the map.
    std::filesystem::remove("vintara.map");
    for (const char* const second : {"Left", "LEFT"}) {
        write_file("in.raw", std::string("data type ri self\n2 2 1\n*Left AB\n*") + second +
                                 " BB\n*size 1 2\n");
        EXPECT_TRUE(is_refused(
            "Tambrel -i in.raw -o out.cro",
            formatted("in.raw, line 4: \"Left\" and \"%s\" name the same marker", second)));
        EXPECT_FALSE(std::filesystem::exists("vintara.map"));
    }
}

TEST_F(TranslatingRun, EachKindOfTroubleGetsOneLineOnStandardErrorAndInTheLog) {
    write_file("in.raw", "data type ri self\n3 2 1\n*Left AxB\n*Right Byz\n*size 1,5 2,5 -\n");
    const std::string symbols =
        "Notice: genotype symbols that the file does not define, taken as missing: 3 "
        "(first: \"x\" in in.raw, line 3)\n";
    EXPECT_TRUE(gives_notice("Tambrel -i in.raw", symbols));
    // Comparing the whole of standard error fixes the order of the notices and rules out a further
    // one, such as a line for each symbol.
    EXPECT_EQ(read_file(".stderr"),
              symbols +
                  "Notice: trait values that are no number, taken as missing: 2 "
                  "(first: \"1,5\" in in.raw, line 5)\n"
                  "Notice: made-up maps, of one chromosome with no real positions, for data "
                  "without a map file: 1 (first: written to vintara.map)\n");

    write_file("in.cro", "-n 2\n-cross B1\n-traits 1\n-s\n1 1 2 -1 0.5\n2 1 9 1 NA\n-e\n");
    EXPECT_TRUE(gives_notice("Tambrel -i in.cro", "missing: 1 (first: \"9\" in in.cro, line 6)\n"));
}

// A value at or below -1000000 is where the suite keeps missing ones; one just above is a value.
TEST_F(TranslatingRun, TraitValuesWhereMissingOnesBeginDrawANoticeInEveryFormat) {
    // Written for its map: one chromosome with one marker, which all four files below share.
    write_study(simulate_cross({.individuals = 2, .chromosomes = 1, .markers = 1}));
    // Each file says the same in its own format, with the number of the line on which -1e6 stands.
    // The value -999999.9 lies just above the limit and must be kept.
    const std::tuple<const char*, const char*, int> files[] = {
        {"in.cro", "-n 2\n-cross B1\n-traits 1\n-s\n1 1 2 -999999.9\n2 1 1\n-1e6\n-e\n", 7},
        {"in.inp",
         "-Cross B1 -SampleSize 2 -traits 1 -T x 2 A x 1 H -start markers c1m1 A H -stop markers\n"
         "-start traits\nt1 -999999.9\n-1e6\n-stop traits\n",
         4},
        {"in.raw", "data type f2 backcross\n2 1 1\n*c1m1 AH\n*t1 -999999.9\n-1e6\n", 5},
        {"in.qdt",
         "-filetype plabqtl1.qdt\n2 1 1 1 1 0 0 2 1\nc1m1 AH\nt1 -999999.9\n-1e6\n"
         "*c 1\nc1m1\n",
         5}};
    for (const auto& [name, text, line] : files) {
        write_file(name, text);
        EXPECT_TRUE(gives_notice(formatted("Tambrel -i %s", name),
                                 formatted("Notice: trait values of -1000000 or less, which stand "
                                           "for missing ones, taken as missing: 1 (first: \"-1e6\" "
                                           "in %s, line %d)\n",
                                           name, line)));
        // Printed with six digits.
        EXPECT_EQ(summary(load_data_set("vintara.cro").individuals), "A -1e+06 | H .");
    }
}

// Which crosses come back is found by reading the files back.
TEST_F(TranslatingRun, ACrossThatAFormatCannotNameIsToldWithTheCrossThatComesBack) {
    // Picks a simple cross to simulate for each name, since only the name is under test. B2 must
    // be tried before the plain B, or it would be simulated as B1; B12 does go to B1, and the
    // T(...) names to SF2.
    const auto simulated = [](const std::string& name) {
        if (name.starts_with("B2")) return "B2";
        if (name.starts_with("B")) return "B1";
        return name.starts_with("RI") ? "RI0" : "SF2";
    };
    // Counts RF2 and SF2 as one cross, so that an SF2 which format 2 brings back as RF2 needs no
    // notice.
    const auto same_for_analyses = [](std::string name) { return name == "RF2" ? "SF2" : name; };
    for (const char* const cross : {"B1", "B2", "B12", "SF2", "RF2", "SF3", "RF3", "SF5", "SF40",
                                    "RI0", "RI1", "RI2", "T(B1)SF3", "T(B3)SF2", "T(D3)SF2"}) {
        SimulatedCross study = simulate_cross({.cross = simulated(cross), .individuals = 8});
        study.cross = parse_cross_type(cross);
        write_study(study);
        for (const int format : {2, 5}) {
            SCOPED_TRACE(formatted("%s in format %d", cross, format));
            // Uses run rather than a helper that expects quiet or a notice, because which of the
            // two is right is known only after the file has been read back.
            const Outcome there =
                run(formatted("Tambrel -A -V -i vintara.cro -o there -g %d", format));
            ASSERT_TRUE(succeeds_quietly("Tambrel -i there -o back.cro"));
            const std::string back = standard_cross_name(load_data_set("back.cro").cross);
            const bool is_told = contains(there.err, "crosses that the format cannot name");
            // Checks both directions: a changed cross without a notice fails, and so does a notice
            // for a cross that came back the same.
            EXPECT_EQ(is_told, same_for_analyses(back) != same_for_analyses(cross)) << back;
            if (is_told) {
                // The notice must also name the right cross, the one that reading the file really
                // gave.
                EXPECT_TRUE(contains(there.err, formatted("%s in there, which reads back as %s",
                                                          cross, back.c_str())));
            }
        }
    }
}

// Six decimals, or twelve in the standard format, keep what counts of a value near 0 in a trait of
// a larger scale.
TEST_F(TranslatingRun, ATraitThatItsDecimalsCutShortDrawsANotice) {
    // The scale multiplies the tiny trait alone, and the notice holds for every format in the
    // list.
    struct Case {
        double scale;
        std::vector<int> formats;
        const char* notice;
    };
    const Case cases[] = {
        {1.0,
         {1, 2, 3, 4, 5, 6},
         "six decimals keep to fewer than three significant digits: 1 (first: \"tiny\", whose "
         "largest value 9.4e-05 is written as 0.000094)"},
        {1e-6,
         {0},
         "twelve decimals keep to fewer than three significant digits: 1 (first: \"tiny\", "
         "whose largest value 9.4e-11 is written as 0.000000000094)"},
    };
    for (const auto& [scale, formats, notice] : cases) {
        SimulatedCross study = simulate_cross({.individuals = 4, .traits = 2});
        study.map.trait_names = {"tiny", "centred"};
        const double tiny[] = {2.9e-7, -1.2e-5, 9.4e-5, 1.2e-4};
        for (Individual& one : study.individuals) {
            // The centred trait is about -1, 0, 1 and 2. Its second value is only 1e-6, but the
            // largest decides, so this trait draws no notice.
            one.traits = {tiny[one.number - 1] * scale, one.number - 2.0 + 1e-6};
        }
        // Without individual 4 the largest tiny value is 9.4e-5, written as 0.000094 with two
        // significant digits. A dropped individual must not count, or its 1.2e-4 would hide the
        // loss.
        study.individuals[4].keep = false;
        write_study(study);
        for (const int format : formats) {
            EXPECT_TRUE(
                gives_notice(formatted("Tambrel -i vintara.cro -o there -g %d", format), notice));
        }
        // With individual 4 back, the largest value is 1.2e-4, written as 0.000120. That keeps
        // three significant digits, so the same command must now be quiet.
        study.individuals[4].keep = true;
        write_study(study);
        EXPECT_TRUE(
            succeeds_quietly(formatted("Tambrel -i vintara.cro -o there -g %d", formats[0])));
    }
}

// The standard format names a cross on its -cross line, the flexible one on its -Cross line.
TEST_F(TranslatingRun, AFileThatNamesNoCrossTellsWhichCrossItWasReadAs) {
    write_study(simulate_cross({.individuals = 2, .chromosomes = 1, .markers = 1}));
    // Changing the keyword leaves a standard data set that is complete but for its cross.
    write_file("in.cro", replaced(read_file("vintara.cro"), "-cross", "#cross"));
    write_file(
        "in.inp",
        "# -filetype cross.inp\n-SampleSize 2 -cross RI1 -traits 0 -T x 2 A x 0 B -start markers c1m1 A B");
    // The file spells -cross in lower case, which the flexible format reads as -case, so its RI1
    // does not count and the cross has to come from the option.
    EXPECT_TRUE(
        gives_notice("Tambrel -i in.inp -c RI1",
                     "data sets that name no cross: 1 (first: in.inp, read as RI1 from -c)"));
    EXPECT_TRUE(
        contains(read_file(".stderr"), "(first: \"-cross\" read as -case, in in.inp, line 2)"));
    // Without -c, the cross comes from the resource file, where the run before left it. This
    // command must therefore follow the one with -c.
    EXPECT_TRUE(gives_notice("Tambrel -i in.inp",
                             "(first: in.inp, read as RI1 from the resource file vintara.rc)"));

    // A standard data set falls back on B1 and does not take over the RI1 of the runs before it.
    EXPECT_TRUE(
        gives_notice("Tambrel -i in.cro",
                     "data sets that name no cross: 1 (first: in.cro, read as B1 by default)"));
}

// A misspelled keyword can lead to a refusal that makes no sense without its notice.
TEST_F(TranslatingRun, ARefusedRunGivesItsNoticesBeforeItsReason) {
    write_study(simulate_cross({.individuals = 2, .chromosomes = 1, .markers = 1}));
    // The lower-case -samplesize is not recognised, so the size comes from -n 3 below, which the
    // two individuals of the file do not match.
    write_file("in.inp",
               "-samplesize 2 -Cross RI1 -traits 0 -T x 2 A x 0 B -start markers c1m1 A B");
    const Outcome refused = run("Tambrel -A -V -i in.inp -n 3");
    EXPECT_EQ(refused.exit_code, 1);
    const auto notice = refused.err.find("Notice: keywords in none of the format's spellings");
    const auto reason = refused.err.find("in.inp");
    // A missing notice makes find return npos, the largest value of its type, so the comparison
    // fails in that case too.
    EXPECT_LT(notice, reason) << refused.err;
    // Nothing after the first mention of the file may begin another notice, and the output must
    // end with a complete line.
    EXPECT_TRUE(refused.err.ends_with("\n") && !contains(refused.err.substr(reason), "Notice"))
        << refused.err;
    EXPECT_TRUE(contains(read_file("vintara.log"), "Notice: keywords in none of the format's"));
}

// The flexible format takes the sample size and the cross of the run, when it states none.
TEST_F(TranslatingRun, SettingsOfASimulationThatATranslationDoesNotUseDrawANotice) {
    write_study(simulate_cross({.individuals = 2, .chromosomes = 1, .markers = 1}));
    // The five are -c, -n, -q, -H and -E, and the one named is the first on the command line.
    EXPECT_TRUE(
        gives_notice("Tambrel -i vintara.cro -o back.cro -c SF2 -n 50 -q x.qtl -H 0.2 -E 3",
                     "settings of a simulation, which a translation does not use: 5 (first: -c)"));
    // A plain translation afterwards must be quiet, so the settings given before may not draw the
    // notice a second time.
    EXPECT_TRUE(succeeds_quietly("Tambrel -i vintara.cro -o back.cro"));
    write_file("in.inp", "-Cross B1 -traits 0 -T x 2 A x 1 H -start markers c1m1 A H");
    // The file states no sample size, so here -n is used, and a notice that it was ignored would
    // be wrong.
    EXPECT_TRUE(succeeds_quietly("Tambrel -i in.inp -n 2"));
}

TEST_F(TranslatingRun, ARefusedRunLeavesTheDataSetAndTheMapAsTheyWere) {
    // A small data set that can be read, the base for the cases below that change one detail or
    // fail only when writing.
    const std::string plabqtl =
        "-filetype plabqtl1.qdt\n2 1 1 1 1 0 0 2 1 \nm AB\ny 1 2\n*c 1\nm\n";
    std::string old_mac = plabqtl;
    std::ranges::replace(old_mac, '\n', '\r');
    // Each case holds the text of the input, further options and part of the reason. Two texts
    // contain zero bytes, so their lengths, 10 and 6, are passed; otherwise the strings would end
    // at the first one. The second begins with the byte order mark of UTF-16.
    const std::string cases[][3] = {
        {"nothing to go by", "",
         "is not a standard, flexible, MAPMAKER or PLABQTL data set: without a -filetype"},
        {"# -filetype Drovik.out \n-n 5", "",
         "is not a standard, flexible, MAPMAKER or PLABQTL data set: its -filetype names another"},
        {std::string("data type\0", 10), "", "is not a plain text file"},
        {std::string("\xFF\xFE-\0n\0", 6), "", "input: is in UTF-16, and the programs read plain"},
        {" \n\n", "", "input: is empty"},
        {"# from the lab\ndata type f2 intercross\n2 1 0\n*m AB\n", "",
         "input, line 1: \"#\" stands before the words \"data type\" of line 2: MAPMAKER data begin "
         "with them"},
        {"DATA TYPE f2 intercross\n2 1 0\n*m AB\n", "",
         "input, line 1: \"DATA TYPE\" is in capitals: MAPMAKER data begin with the words \"data "
         "type\" in lower case"},
        {"# -filetype mapmaker.raw\nData Type f2 intercross\n2 1 0\n*m AB\n", "",
         "input, line 2: \"Data Type\" is in capitals"},
        {"-n 2\n-cross B1\n-traits 1\n-s\n1 1 1 1 1 1 1 1 1 1 1 1 0.5\n-e\n", "", "1 of 2"},
        {"-Cross B1", "", "has no -start"},
        {"-Cross B1", "-m typo.map", "typo.map: does not exist"},
        {"", "-i typo.cro", "typo.cro: cannot be read"},
        {replaced(plabqtl, "*c 1\nm", "*c 1\nz"), "", "names none of its markers"},
        {old_mac, "", "input: has lines that end in CR alone, as on old Macs"},
        {plabqtl, "-o /dev/full", "cannot be written"},
        {plabqtl, "-m /dev/full/x", "cannot be written"},
    };
    // Puts a good data set and its map in place, to be compared after each refusal.
    write_study(simulate_cross({}));
    const std::string map = read_file("vintara.map");
    const std::string data_set = read_file("vintara.cro");
    for (const auto& [text, options, reason] : cases) {
        write_file("input", text);
        // The options follow -i input, so the case with its own -i replaces that name.
        EXPECT_TRUE(is_refused("Tambrel -i input " + options, reason));
        EXPECT_EQ(read_file("vintara.map"), map);
        EXPECT_EQ(read_file("vintara.cro"), data_set);
    }
    // The log names the input file between the dots, and the message must still be there after the
    // later cases.
    EXPECT_TRUE(contains(read_file("vintara.log"),
                         "Bailing out, because filetype of ...input... can't be determined."));
}

}  // namespace
}  // namespace vintara::test
