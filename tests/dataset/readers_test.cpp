// Hand-written files, with what the readers accept beyond what the writers write.

#include <gtest/gtest.h>

#include <tuple>

#include "dataset/fixtures.h"
#include "dataset/flexible.h"
#include "dataset/letter_formats.h"
#include "genetics/map_function.h"
#include "support/files.h"

namespace vintara::test {
namespace {

using Names = Array<std::string>;
using Reader = DataSet (*)(InputFile&);

class Reading : public InScratchFolder {
protected:
    // With either kind of line end.
    static DataSet read(Reader reader, const std::string& text) {
        InputFile file{"input", text};
        InputFile crlf{"input", with_crlf(text)};
        DataSet data = reader(file);
        EXPECT_EQ(summary(reader(crlf).individuals), summary(data.individuals));
        return data;
    }

    static std::string contents(Reader reader, const std::string& text) {
        return summary(read(reader, text).individuals);
    }

    static void expect_refused(Reader reader, const std::string& text,
                               const std::vector<Damage>& damages) {
        expect_refusals("input", text, damages, [reader] {
            InputFile file = open_input("input");
            reader(file);
        });
    }

    static void expect_noticed(Reader reader, const std::string& text,
                               const std::vector<Damage>& damages) {
        expect_notices("input", text, damages, [reader] {
            InputFile file = open_input("input");
            reader(file);
        });
    }
};

// ---- The flexible format ----

DataSet flexible(InputFile& file) {
    return read_flexible_data_set(file, map_of({"Alpha", "Beta"}), {}, 200);
}

const std::string flexible_head =
    "-SampleSize 3 -Cross SF2 -traits 3 -otraits 1\n"
    "-TranslationTable x 2 P  x 1 Z  x 0 Q  x 12 Z  x 10 c\n"
    "-skip -SampleSize 9 -quit -unskip -missingtrait -99 -case no\n";

const std::string flexible_rows = flexible_head +
                                  "-start markers\nBETA P Q Z\nGamma P P P\nalpha c ? P\n-stop\n"
                                  "-start traits\nh 1 -99 .5\n-stop\n"
                                  "-start traits\nw NA . 3\n-stop\n"
                                  "-start otraits\nsex f -99 m\n-stop\n-quit -traits 7\n";

const std::string flexible_individuals =
    flexible_head +
    "-start individuals markers\nAnn P Q\nBob Q Q\nCy c P\n-stop\n"
    "-start individuals traits 2 h w named\nCY 5 6\nNobody 7 8\nann 1 2\n-stop\n"
    "-start individuals traits 1 z unnamed\n10\n20\n30\n-stop\n"
    "-start individuals otraits 1 sex named\nbob m\n-stop\n";

TEST_F(Reading, FlexibleRows) {
    const DataSet data = read(flexible, flexible_rows);
    EXPECT_EQ(summary(data.individuals), "CA 1 . . f | -B . . . . | AD 0.5 3 . m");
    EXPECT_EQ(data.cross.Thecross, "SF2");
    EXPECT_EQ(data.map.trait_names, (Names{"h", "w", "t3"}));
    EXPECT_EQ(data.map.marker_names, (Names{"Alpha", "Beta"}));
    EXPECT_EQ(contents(flexible, flexible_rows.substr(0, flexible_rows.find("w NA"))),
              "CA 1 . . . | -B . . . . | AD 0.5 . . .");
}

TEST_F(Reading, FlexibleIndividuals) {
    const DataSet data = read(flexible, flexible_individuals);
    EXPECT_EQ(summary(data.individuals), "AB 1 2 10 . | BB . . 20 m | CA 5 6 30 .");
    EXPECT_EQ(data.individuals[2].name, "bob");
}

TEST_F(Reading, DamagedFlexibleFiles) {
    expect_refused(
        flexible, flexible_rows,
        {{"-case no", "", "none of its markers is in the map"},
         {"Size 3", "Size 0", "the sample size cannot be 0"},
         {"Size 3", "Size 2147483647", "the sample size cannot be"},
         {"Size 3", "Size 2", "a row has too few or too many values"},
         {"-traits 3", "-traits many", "not a whole number"},
         {"-traits 3", "-traits 1", "\"w\" is one more than the 1 that -traits declares"},
         {"-99 .5", nullptr, "line 10: the block stops after 1 of a row's 3 values"},
         {"-TranslationTable", "", "line 5: neither \"P\" nor any other genotype symbol"},
         {"P Q Z", "P Q",
          "line 6: \"Gamma\", the last value of the row on line 5, stands first on this line, "
          "before \"P\": that row is a value short and this line's a value long"},
         {"1 -99 .5", "1 .5", "the block stops after 2 of a row's 3 values"},
         {"f -99 m", "f -99 m\nBackcross 1 2 1", "that -otraits declares"},
         {"alpha c ? P", "alpha c ? P\nbeta Q Q Q", "\"BETA\" and \"beta\" match the same marker"},
         {"-start traits", "-start markers\nAlpha P P P\n-stop\n-start traits",
          "line 10: \"alpha\" and \"Alpha\" match the same marker"},
         {"-quit -traits", "-traits", "changes after the first -start"}});
    expect_refused(
        flexible, flexible_individuals,
        {{"Cy c P\n", "", "stops after 2 of 3 individuals"},
         {"Cy c P", "Cy c P\nDi P P", "\"Di\" stands after the rows of all 3"},
         {"Cy c P", nullptr, "stops after 2 of 3 individuals"},
         {"ann 1 2", "ann 1", "line 13: the block stops after 1 of a row's 2 values"},
         {"named\nCY 5 6\nNobody 7 8\nann", "plain\n5 6\n7\n",
          "line 12: \"1\", the last value of the row on line 11"},
         {" 2\n-stop", nullptr, "stops after 1 of a row's 2"},
         {"bob m", "rob m", "line 20: neither \"rob\" nor any other name"},
         {"CY 5 6", "CY 5", "line 11: \"Nobody\", the last value of the row on line 10"},
         {"10\n20", "10 20 30 40", "\"40\" stands after the rows of all 3"},
         {"\n30\n", "\n", "line 15: the block without names has rows for 2 of the 3 individuals"},
         {"1 z unnamed", "2 z y unnamed", "that -traits declares"},
         {"1 z unnamed", "0 unnamed", "cannot be 0"},
         {"Bob Q Q", "CY Q Q",
          "line 9: individuals 2 and 3 share the name \"cy\", and this block matches its rows"}});
    expect_refused(flexible, "-Cross T(D3)SF2 -SampleSize 2 -start otraits Backcross 1 2 -stop",
                   {{"1 2 -stop", "1 3 -stop", "3 is no half of Design III"}});
}

// Rows one to a line, as people write them by hand.
const std::string flexible_lines =
    "-SampleSize 3 -traits 4 -otraits 0 -T x 2 A x 1 H x 0 B\n"
    "-start markers\nAlpha A H B\nBeta B H A\n-stop\n"
    "-start traits\nh 1 2 3\nw 4 5 6\n-stop\n"
    "-start individuals traits 2 u v unnamed\n7 8\n9 10\n11 12\n-stop\n";

// A row may run over lines, also where lines broken at a fixed width put its last value before the
// next row's name; but a line that begins with the next row's name, taken as a row's last value,
// and goes on with more has the values of two rows.
TEST_F(Reading, AFlexibleRowAValueShortBeforeOneAValueLongIsRefused) {
    const char* const summary_of_lines = "AB 1 4 7 8 | HH 2 5 9 10 | BA 3 6 11 12";
    EXPECT_EQ(contents(flexible, flexible_lines), summary_of_lines);
    for (const auto& [from, to] :
         {std::pair{"h 1 2 3\nw", "h 1\n 2\n  3\nw"}, std::pair{"A H B\nBeta", "A H\nB Beta"},
          std::pair{"h 1 2 3\nw", "h 1 2\n3 w"}}) {
        EXPECT_EQ(contents(flexible, replaced(flexible_lines, from, to)), summary_of_lines) << to;
    }
    expect_refused(
        flexible, flexible_lines,
        {{"A H B\nBeta B H A", "A H\nBeta B H A B",
          "line 4: \"Beta\", the last value of the row on line 3, stands first on this line, "
          "before \"B\": that row is a value short and this line's a value long"},
         {"1 2 3\nw 4 5 6", "1 2\nw 4 5 6 3", "line 8: \"w\", the last value of the row on line 7"},
         {"7 8\n9 10", "7\n9 10 8", "line 12: \"9\", the last value of the row on line 11"}});
    expect_refused(
        flexible, flexible_individuals,
        {{"CY 5 6\nNobody", "CY 5\nNobody 6",
          "line 11: \"Nobody\", the last value of the row on line 10"},
         {"Ann P Q\nBob", "Ann P\nBob Q", "line 6: \"Bob\", the last value of the row on line 5"}});
}

// With the short table of a backcross, and every usual mark for a missing value.
const std::string flexible_sound =
    "-SampleSize 3 -Cross B1 -traits 2 -otraits 0 -missingtrait *\n"
    "-TranslationTable\nAA 2 A\nAa 1 H\n-- -1 U\n"
    "-start individuals markers\nAnn A H\nBob U -1\nCy -- ?\n-stop\n"
    "-start individuals traits 1 h named\nAnn 1.5\nBob *\nCy NA\n-stop\n"
    "-start individuals traits 1 w plain\n.\n-\n3\n-stop\n";

// Under the default -case yes, Bob and bob are two names; under -case no, one.
TEST_F(Reading, IndividualsOfOneNameAreRefusedWhereABlockMatchesRowsByName) {
    const std::string two_bobs =
        replaced(replaced(flexible_sound, "Cy -- ?", "bob -- ?"), "Cy NA", "bob NA");
    EXPECT_EQ(contents(flexible, two_bobs), "AH 1.5 . | -- . . | -- . 3");
    expect_refused(flexible, two_bobs,
                   {{"-missingtrait", "-case no -missingtrait",
                     "line 11: individuals 2 and 3 share the name \"bob\""}});
}

// A header after the data have begun, also after the end of the reading, is that of another file.
TEST_F(Reading, AFlexibleFileJoinedToAnotherIsRefused) {
    const char* const header = "#  7  -filetype cross.inp\n";
    const std::string joined = std::string(header) + flexible_sound + "-quit\n";
    expect_refused(flexible, joined,
                   {{"-quit\n", "-quit\n#  7  -filetype cross.inp\n-SampleSize 3",
                     "line 23: a second data set begins here, with a header of its own: give each "
                     "data set a file of its own"},
                    {"-start individuals traits 1 w", "#  7  -filetype cross.inp\n-start",
                     "line 17: a second data set begins here"}});
}

TEST_F(Reading, AShortTranslationTableEndsAtTheNextKeyword) {
    for (const char* rest : {"", "Aa 1 H\n", "two words\n"}) {
        EXPECT_EQ(contents(flexible, replaced(flexible_sound, "-- -1 U\n", rest)),
                  "AH 1.5 . | -- . . | -- . 3");
    }
    const std::string whole = replaced(flexible_sound, "-- -1 U", "x 0 -T -C 12 -C x 10 U");
    EXPECT_EQ(contents(flexible, replaced(whole, "-- ?", "-T -C")), "AH 1.5 . | C- . . | BD . 3");
}

TEST_F(Reading, ATranslationTableWithATokenTooFewOrTooManyIsRefused) {
    expect_refused(flexible, flexible_sound,
                   {{"Aa 1 H", "Aa 1", "line 4: the translation table's row \"Aa\" runs into"},
                    {"Aa 1 H", "Aa 1 H H", "line 4: the translation table's row \"H\" runs into"}});
}

TEST_F(Reading, WhatAFlexibleFileLosesDrawsANotice) {
    expect_noticed(
        flexible, flexible_sound,
        {{"U -1", "B b", "does not define, taken as missing: 2 (\"B\" in input, line 8)"},
         {"Bob *\n", "", "no row of a named block: 1 (\"Bob\" in the block of input, line 12)"},
         {"-missingtrait *", "-99", "values outside the blocks, passed over: 1 (\"-99\" in input"},
         {"1.5", "1,5", "no number, taken as missing: 1 (\"1,5\" in input, line 12)"},
         {"Bob *", "Rob *", "unknown individuals, passed over: 1 (\"Rob\" in input, line 13)"},
         {"Bob *", "Ann 2", "replace an earlier one of the same individual: 1"},
         {".\n-\n3\n", "", "get no row: 1 (\"w\" in input, line 16)"},
         {"-traits 2 -otraits 0", "-traits 3 -otraits 1", "get no row: 2 (trait 3 in input)"},
         {"B1", "T(D3)SF2", "get no row: 1 (Backcross"},
         {"-start individuals traits 1 w", "-quit\n-start individuals traits 1 w",
          "data blocks after the -end or -quit of a flexible file, passed over: 1 (\"-start\" in "
          "input, line 17)"}});
    expect_noticed(
        flexible, "-SampleSize 1 -traits 0 -T x 2 A -start markers\nAlpha A\nBeta A\n",
        {{"Beta", "Gamma", "the map lacks, passed over: 1 (\"Gamma\" in input, line 3)"},
         {"Beta", nullptr, "markers of the map that get no row: 1 (\"Beta\" in input)"}});
}

// The keyword is read by its second letter, so that a misspelling may stand for another one.
TEST_F(Reading, AKeywordInNoneOfTheFormatsSpellingsDrawsANotice) {
    expect_noticed(
        flexible, flexible_sound,
        {{"-Cross B1", "-cross B1",
          "keywords in none of the format's spellings: 1 (\"-cross\" read as -case, in input, line 1)"},
         {"-missingtrait *", "-MissingTrait *", "1 (\"-MissingTrait\" passed over, in input"},
         {"-TranslationTable", "-Translationtable", "\"-Translationtable\" read as -Transl"},
         {"-traits 2", "-t 2 -Otraits 0 -n 3", "2 (\"-Otraits\" passed over, in input, line 1)"}});
    // Shortenings, the writer's spellings, and the header that a file written by the suite begins
    // with, are all sound.
    const std::string shortened =
        "#  7  -filetype cross.inp\n-Sample 3 -Cr B1 -t 2 -ot 0 -m * -c Y"
        " -stop -skip -SampleSize 9 -unskip -T\nAA 2 A\nAa 1 H\n"
        "-start individuals markers\nAnn A H\nBob A A\nCy H H\n-stop\n"
        "-start individuals traits 2 h w named\nAnn 1 2\nBob 3 4\nCy 5 6"
        "\n-stop\n-q -SampleSize 0";
    EXPECT_EQ(
        notices_of([&] { EXPECT_EQ(contents(flexible, shortened), "AH 1 2 | AA 3 4 | HH 5 6"); }),
        "");
}

// ---- MAPMAKER ----

DataSet mapmaker(InputFile& file) {
    const GeneticMap map = map_of({"D10Mit123", "D10Mit124", "LongMarker"});
    return read_mapmaker_raw(file, map, parse_cross_type("T(B1)SF5"));
}

const std::string mapmaker_text =
    "# a remark\ndata type F2 Intercross\n3 5 3\n"
    "*d10mit124 a H #B is wrong\n \"and A\" b\n"
    "*D10Mit123 C,D,-\n"
    "*D10Mit125 BBB\n"
    "*Other AA\n"
    "# *Withdrawn AAA\n"
    "*LONGMARKx AxH\nThe traits follow.\n"
    "*h 1 #remark\n- NA\n"
    "*sq= h * h\n"
    "*w 4 5 -\n";

TEST_F(Reading, MapmakerRows) {
    const DataSet data = read(mapmaker, mapmaker_text);
    EXPECT_EQ(summary(data.individuals), "CAA 1 . 4 | DH- . . 5 | -BH . . .");
    EXPECT_EQ(data.map.trait_names, (Names{"h", "sq=", "w"}));
    EXPECT_EQ(data.map.marker_names[1], "D10Mit123");
    EXPECT_EQ(data.cross.test_cross, TestCross::none);
}

TEST_F(Reading, MapmakerCrossesAndSymbols) {
    const char* const cases[][4] = {
        {"f2 self 3 1 0 symbols 1=A 2=H x=B\n", "12X", "SF2", "A-- | H-- | B--"},
        {"f3 any 3 1 0 case symbols a=A A=H\n", "aAb", "SF3", "A-- | H-- | ---"},
        {"ri sib 3 1 0 case ", "AbB", "RI2", "A-- | --- | B--"},
        {"f2 backcross 3 1 0\n", "AHB", "B1", "A-- | H-- | ---"},
        {"f2 backcross 3 1 0\n", "HB-", "B2", "H-- | B-- | ---"},
        {"other cross 3 1 0\n", "AH-", "T(B1)SF5", "A-- | H-- | ---"}};
    for (const auto& [head, row, cross, expected] : cases) {
        const DataSet data = read(mapmaker, std::string("data type ") + head + "*D10Mit123 " + row);
        EXPECT_EQ(summary(data.individuals), expected) << head;
        EXPECT_EQ(data.cross.Thecross, cross);
    }
}

TEST_F(Reading, DamagedMapmakerFiles) {
    expect_refused(
        mapmaker, mapmaker_text,
        {{"type", "kind", "data type"},
         {" Intercross", "",
          "input, line 2: the type of cross \"F2\" lacks its second word: the types are"},
         {"3 5 3", "-3 5 3", "the number of individuals cannot be -3"},
         {"3 5 3", "3 5 2147483647", "the number of traits cannot be"},
         {"3 5 3", "3 5 2", "\"w\" is one row more than the file declares"},
         {"*Other", nullptr, "ends after 3 of 5 markers"},
         {"C,D,-", "C,D", "\"D10Mit123\" has values for 2 of the 3 individuals"},
         {"AxH", "AxHH", "\"LONGMARKx\" has more values than the 3 individuals"},
         {"- NA", "-", "\"h\" has values for 2 of the 3 individuals"},
         {"4 5", "4 5 6 7", "\"w\" has more values"},
         {"4 5 -", "4 -", "line 15: \"w\" has values for 2 of the 3 individuals"},
         {"- NA", "- 2 NA", "\"h\" has more values"},
         {"xH\n", nullptr, "\"LONGMARKx\" has values for 1 of the 3 individuals"},
         {"*Other AA\n", "", "ends after 2 of 3 traits"},
         {"*Other AA", "*D10Mit123 AAA", "line 8: \"D10Mit123\" and \"D10Mit123\" match"},
         {"*Other AA", "*LongMarky AAA", "match the same marker"},
         {"*D10Mit125 BBB", "*other BBB",
          "input, line 8: \"other\" and \"Other\" name the same "
          "marker"},
         {"*Other AA", "*d10mit125 AAA", "input, line 8: \"D10Mit125\" and \"d10mit125\" name"},
         {"*Other", "* Other", "is not followed by a name"},
         // Another file's data joined after these
         {"4 5 -\n", "4 5 -\n# next\nData Type f2 intercross\n1 1 0\n*D10Mit123 A\n",
          "input, line 17: a second data set begins here, with words \"Data Type\" of its own: "
          "give each data set a file of its own"},
         {"4 5 -\n", "4 5 -\nthe type of data\n*w2 1 2 3\n",
          "input, line 17: \"w2\" is one row more than the file declares"},
         // Marks of a missing value that the format does not take
         {"C,D,-", "C,?,-",
          "input, line 6: \"D10Mit123\" has values for 2 of the 3 individuals: \"?\" stands in "
          "place of a genotype, and is none of the symbols A, H, B, D, C and -: a missing genotype "
          "is written \"-\""},
         {"C,D,-", ".,D,-", "\"D10Mit123\" has values for 2 of the 3 individuals: \".\" stands in"},
         {"C,D,-", "C,D *",
          "\"D10Mit123\" has values for 2 of the 3 individuals: the \"*\" on line 6 "
          "begins a row, and a missing genotype is written \"-\""},
         {"4 5 -", "4 #N/A -",
          "line 15: \"w\" has values for 1 of the 3 individuals: \"#N/A\" on line 15 begins a "
          "remark, which runs to the end of its line, and a missing value is written \"-\""},
         {"4 5 -", "4 * -",
          "\"w\" has values for 1 of the 3 individuals: the \"*\" on line 15 "
          "begins a row, and a missing value is written \"-\""}});
    expect_refused(
        mapmaker, "data type ri self 2 1 0 symbols ?=-\n*LongMarker AB",
        {{"AB", "A?", "\"?\" stands in place of a genotype, but a symbol must be a letter"}});
    expect_refused(mapmaker, "data type ri self 1 1 0 *LongMarker A",
                   {{"Long", "Short", "none of its markers is in the map"},
                    {"LongMarker", "D10Mit12x",
                     "input, line 1: \"D10Mit12x\" is none of the map's markers, and shares its "
                     "first 8 characters with \"D10Mit123\" and \"D10Mit124\": name it as the map "
                     "does"},
                    {" A", " 1", "neither \"1\" nor any other genotype symbol"}});
}

TEST_F(Reading, WhatAMapmakerFileLosesDrawsANotice) {
    expect_noticed(
        mapmaker,
        "data type f2 backcross 2 3 1 symbols 0=-\n*D10Mit123 AH\n*D10Mit124 -0\n*LongMarker HA\n*y 1 ?\n",
        {{"HA", "BB", "B in a backcross that also has A, taken as missing: 2 (\"LongMarker\""},
         {"*Long", "*Short", "the map lacks, passed over: 1 (\"ShortMarker\" in input, line 4)"},
         {"Mit124", "Mit125", "the map lacks, passed over: 1 (\"D10Mit125\""},
         {"Mit124", "Mit125", "get no row: 1 (\"D10Mit124\" in input)"},
         {"*LongMarker", "*LONGMARKx",
          "first eight characters: 1 (\"LONGMARKx\" for \"LongMarker\" in input, line 4)"},
         // D10Mit124 has a row of its own, and D10Mit123 alone is left
         {"*D10Mit123", "*D10Mit12x",
          "first eight characters: 1 (\"D10Mit12x\" for \"D10Mit123\" in input, line 2)"},
         {"*y 1 ?", "*y=2*x",
          "a formula, whose values are all missing: 1 (\"y=2*x\" in input, line 5)"}});
}

// ---- PLABQTL ----

const std::string plabqtl_text =
    "Trial -environment 2\n2 4 2 2 0 1 2 34 1 \n"
    "h w\nD10Mit123 D10Mit124 Gamma_long Delta\n"
    "Ann 1.5 - 0 1 2 3\n"
    "Bob 2.5 7 dh9a\n"
    "*one 3\nD10Mit124 10 D10Mit123 30 Gamma_long\n*two 1\n4 \n"
    "offset 2\n"
    "1 Ann 11 12\n1 Bob 13 x\n2 Ann 21 -\n2 Bob . ?\n";

TEST_F(Reading, PlabqtlMapAndEnvironments) {
    const DataSet data = read(read_plabqtl_data, plabqtl_text);
    EXPECT_EQ(summary(data.individuals), "BAHC 1.5 . 11 12 21 . | HD-A 2.5 7 13 . . .");
    EXPECT_EQ(data.cross.Thecross, "Ri1");
    EXPECT_EQ(data.map.trait_names, (Names{"h", "w", "Tr1Env1", "Tr2Env1", "Tr1Env2", "Tr2Env2"}));
    EXPECT_EQ(marker_name(data.map, 1, 3), "Gamma_long");
    EXPECT_NEAR(
        convert_map_distance(data.map.intervals[1][2], Conversion::fraction_to_centimorgans), 20.0,
        1e-9);
}

TEST_F(Reading, PlabqtlWithAndWithoutALineAfterTheHeader) {
    for (const std::string filler : {" \n", "\n", " \n0.0 \n", "\nany text\n"}) {
        const DataSet data = read(read_plabqtl_data, "Trial\n2 2 1 1 1 0 1 1 1" + filler +
                                                         "a AB\nb BB\ny 1 2\nc 2 a 0.2 b");
        EXPECT_EQ(summary(data.individuals), "AB 1 | BB 2");
        EXPECT_EQ(data.map.intervals[1][1], 0.2);
    }
}

// Without the line "m_1" the file parses too, with the markers "A", "_2" and "m_3".
TEST_F(Reading, PlabqtlIsReadSoThatItsMapNamesItsMarkers) {
    const std::string text =
        "Trial\n2 3 1 1 1 0 0 2 1\nm_1\nA B\nm_2\nH H\nm_3\nB A\ny 1 2\nc 3 m_1 5 m_2 5 m_3";
    EXPECT_EQ(notices_of([&] { EXPECT_EQ(contents(read_plabqtl_data, text), "AHB 1 | BHA 2"); }),
              "");
}

// The map can place only one row of a name, and would lose the other's genotypes. Where the header
// ends its line, the file is also read without the next line, which must not hide that.
TEST_F(Reading, APlabqtlFileWithTwoRowsOfAMarkerIsRefused) {
    for (const char* header_end : {" \n", "\n"}) {
        expect_refused(read_plabqtl_data,
                       std::string("Trial\n2 3 1 1 1 0 0 2 1") + header_end +
                           "m_1\nA B\nm_2\nH H\nm_3\nB A\ny 1 2\nc 3 m_1 5 m_2 5 m_3",
                       {{"m_3\nB A", "m_1\nB A",
                         "line 7: the marker \"m_1\" has a second row (the first is on line 3)"}});
    }
}

TEST_F(Reading, WhatAPlabqtlFileLosesDrawsANotice) {
    expect_noticed(
        read_plabqtl_data, replaced(replaced(plabqtl_text, "dh9a", "dh-a"), "13 x", "13 NA"),
        {{"dh-a", "dh9a", "does not define, taken as missing: 1 (\"9\" in input, line 6)"},
         {"30 Gamma_long", "30 Omega",
          "markers of the map that get no row: 1 (\"Omega\" in input)"},
         {"30 Gamma_long", "30 Omega", "the map lacks, passed over: 1 (\"Gamma_long\" in input)"},
         {"30 Gamma_long", "30 Gamma_lx",
          "first seven characters: 1 (\"Gamma_lx\" for \"Gamma_long\" in input, line 8)"},
         {"21 -", "21 21 -", "more or fewer values than the first: 1 (input, line 14)"},
         {"offset", nullptr, "declared traits that get no row: 4"},
         {"-environment 2", "",
          "text after the map, passed over: 1 (\"offset\" in input, line 11)"}});
}

// A number too few takes the last from the line of zeros, and one too many is the rest of the line.
TEST_F(Reading, APlabqtlHeaderWithANumberTooFewOrTooManyDrawsANotice) {
    expect_noticed(read_plabqtl_data,
                   "Trial\n2 2 1 1 1 0 1 1 1 \n0.0\na AB\nb BB\ny 1 2\nc 2 a 0.2 b",
                   {{"0 1 1 1 \n", "0 1 1 \n", "nine numbers span lines: 1 (input, line 3)"},
                    {"0 1 1 1 \n", "0 1 2 1 1 \n", "a number after their nine, passed over: 1"}});
}

// The line of zeros that follows the header is no trait's name, even where that would make sense of
// a file that has lost one.
TEST_F(Reading, APlabqtlLineOfZerosHoldsNoNames) {
    expect_refused(read_plabqtl_data,
                   "Trial\n2 2 1 1 0 0 0 2 1\n0.0\ny\nm1 m2\n1 AB\n2 BA\nc 2 m1 10 m2",
                   {{"y\n", "", "a row does not have its 2 genotypes"}});
}

// By marker, a trait's row may run over lines.
TEST_F(Reading, APlabqtlTraitRowAValueShortIsToldAsSuch) {
    const std::string text =
        "Trial\n2 2 2 1 1 0 1 1 1\n0.0 0.0\na AB\nb BB\ny 1\n2\nz 3 4\nc 2 a 0.2 b";
    EXPECT_EQ(contents(read_plabqtl_data, text), "AB 1 3 | BB 2 4");
    expect_refused(read_plabqtl_data, text,
                   {{"z 3 4", "z 3",
                     "line 9: the row of \"z\" has values for 1 of the 2 individuals, and then "
                     "\"c\""},
                    {"\n2\n", "\n",
                     "line 7: the row of \"y\" has values for 1 of the 2 individuals, and "
                     "then \"z\""}});
}

TEST_F(Reading, DamagedPlabqtlFiles) {
    expect_refused(
        read_plabqtl_data, plabqtl_text,
        {{"-environment 2", "-environment x", "is not followed by a count"},
         {"-environment 2", "-environment 2147483647", "is too short"},
         {"2 4 2 2", "99 4 2 2", "is too short"},
         {"2 4 2 2", "2 4 2 1", "its map has 3 markers, its data 4"},
         {"*two 1\n4", "*two 2\n4 5 4", "its map has 5 markers, its data 4"},
         {"34 1", "0 1", "no population code"},
         {"- 0 1 2 3", "- 0 1 2", "a row does not have its 4 genotypes"},
         {"*two", nullptr, "ends where a chromosome's name"},
         {"D10Mit123 30", "D10Mit123 5", "gives no distance"},
         {"D10Mit123 30", "D10Mit123 far", "not a number"},
         {"D10Mit123 30", "D10Mit124 30",
          "input, line 8: two lines of its map stand for the marker \"D10Mit124\" (the first is on "
          "line 8)"},
         {"D10Mit123 30", "D10Mit125 30",
          "input, line 8: the marker \"D10Mit125\" of its map is none of the data's, and shares "
          "its first 7 "
          "characters with \"D10Mit123\" and \"D10Mit124\""},
         {"Gamma_long Delta", "Gamma_long D10Mit123",
          "input, line 4: the marker \"D10Mit123\" has a second row (the first is on line 4)"},
         {"1 Bob 13 x\n", "", "the 2 environments have fewer lines than individuals"},
         {"Ann 11 12", "Ann 12", "line 12: the line of an environment has 3 of its 4 fields"},
         {"2 Ann", "1 Cy 1 2\n2 Ann", "more lines than individuals"}});
    // Where the header ends its line, the fault is that of the reading that gets further.
    expect_refused(read_plabqtl_data, replaced(plabqtl_text, "34 1 \n", "34 1\n"),
                   {{"1 Bob 13 x\n", "", "fewer lines than individuals"},
                    {"Ann 11 12", "Ann 12", "line 12: the line of an environment has 3 of its 4"}});
}

// Rows one to a line, as other tools write them. A row with a value too many or too few puts the
// rows after it out of step: the refusal names the row's own line, or where the rows went out of
// step, not only the map that the reading ran into.
TEST_F(Reading, APlabqtlRowOutOfStepIsTold) {
    const std::string text =
        "Trial\n3 2 1 1 0 1 0 2 1\ny a b\nid1 5.1 0 2\nid2 4.2 1 1\n"
        "id3 3.3 2 0\n*c 2\na 10\nb\n";
    EXPECT_EQ(contents(read_plabqtl_data, text), "AH 5.1 | BB 4.2 | HA 3.3");
    expect_refused(
        read_plabqtl_data, text,
        {{"id2 4.2 1 1", "id2 4.2 1", "line 5: a row does not have its 2 genotypes"},
         {"id2 4.2 1 1", "id2 4.2 1 1 1",
          "line 6: a chromosome's number of markers cannot be 0 in this file; the row of "
          "individual 3 begins within line 5, so the row before it may have a value too many or "
          "too few"},
         {"id3 3.3 2 0", "id3 3.3 2 0 1", "; the map begins within line 6, so the row before it"}});
}

// ---- All formats ----

TEST_F(Reading, CountsMayBeWrittenWithAPointAndZeros) {
    const std::tuple<Reader, const std::string&, const char*, const char*> cases[] = {
        {flexible, flexible_sound, "-SampleSize 3 -Cross B1 -traits 2",
         "-SampleSize 3.0 -Cross B1 -traits 2.00"},
        {flexible, flexible_sound, "traits 1 w", "traits 1.0 w"},
        {mapmaker, mapmaker_text, "3 5 3", "3.0 5.00 3.0"},
        {read_plabqtl_data, plabqtl_text, "2 4 2 2 0 1 2 34 1", "2.0 4 2.0 2 0 1.0 2 34.0 1"},
        {read_plabqtl_data, plabqtl_text, "-environment 2", "-environment 2.0"}};
    for (const auto& [reader, text, from, to] : cases) {
        EXPECT_EQ(contents(reader, replaced(text, from, to)), contents(reader, text)) << to;
    }
}

}  // namespace
}  // namespace vintara::test
