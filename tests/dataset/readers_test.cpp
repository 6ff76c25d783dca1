// Hand-written files, with what the readers accept beyond what the writers write.

#include <gtest/gtest.h>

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
    "-start individuals traits 1 z unnamed\n10\n20\n-stop\n"
    "-start individuals otraits 1 sex named\nbob m\n-stop\n";

TEST_F(Reading, FlexibleRows) {
    const DataSet data = read(flexible, flexible_rows);
    EXPECT_EQ(summary(data.individuals), "CA 1 . . f | -B . . . . | AD 0.5 3 . m");
    EXPECT_EQ(data.cross.Thecross, "SF2");
    EXPECT_EQ(data.map.trait_names, (Names{"h", "w", "t3"}));
    EXPECT_EQ(data.map.marker_names, (Names{"Alpha", "Beta"}));
    EXPECT_EQ(contents(flexible, flexible_rows.substr(0, flexible_rows.find("-99 .5"))),
              "CA 1 . . . | -B . . . . | AD . . . .");
}

TEST_F(Reading, FlexibleIndividuals) {
    const DataSet data = read(flexible, flexible_individuals);
    EXPECT_EQ(summary(data.individuals), "AB 1 2 10 . | BB . . 20 m | CA 5 6 . .");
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
         {"P Q Z", "P Q", "a row has too few or too many values"},
         {"1 -99 .5", "1 .5", "the block stops after 2 of a row's 3 values"},
         {"f -99 m", "f -99 m\nBackcross 1 2 1", "that -otraits declares"},
         {"-quit -traits", "-traits", "changes after the first -start"}});
    expect_refused(flexible, flexible_individuals,
                   {{"Cy c P\n", "", "stops after 2 of 3 individuals"},
                    {"Cy c P", "Cy c P\nDi P P", "\"Di\" stands after the rows of all 3"},
                    {"CY 5 6", "CY 5", "a row has too few or too many values"},
                    {"10\n20", "10 20 30 40", "\"40\" stands after the rows of all 3"},
                    {"1 z unnamed", "2 z y unnamed", "that -traits declares"},
                    {"1 z unnamed", "0 unnamed", "cannot be 0"}});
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
    "*w 4 5\n";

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
        {"other cross 3 1 0\n", "AH", "T(B1)SF5", "A-- | H-- | ---"}};
    for (const auto& [head, row, cross, expected] : cases) {
        const DataSet data = read(mapmaker, std::string("data type ") + head + "*D10Mit123 " + row);
        EXPECT_EQ(summary(data.individuals), expected) << head;
        EXPECT_EQ(data.cross.Thecross, cross);
    }
}

TEST_F(Reading, DamagedMapmakerFiles) {
    expect_refused(mapmaker, mapmaker_text,
                   {{"type", "kind", "data type"},
                    {"3 5 3", "-3 5 3", "the number of individuals cannot be -3"},
                    {"3 5 3", "3 5 2147483647", "the number of traits cannot be"},
                    {"3 5 3", "3 5 2", "\"w\" is one row more than the file declares"},
                    {"*Other", nullptr, "ends after 3 of 5 markers"},
                    {"C,D,-", "C,D", "\"D10Mit123\" has values for 2 of the 3 individuals"},
                    {"AxH", "AxHH", "\"LONGMARKx\" has more values than the 3 individuals"},
                    {"- NA", "-", "\"h\" has values for 2 of the 3 individuals"},
                    {"4 5", "4 5 6 7", "\"w\" has more values"},
                    {"*Other AA", "*LongMarky AAA", "match the same marker"},
                    {"*Other", "* Other", "is not followed by a name"}});
    expect_refused(mapmaker, "data type ri self 1 1 0 *LongMarker A",
                   {{"Long", "Short", "none of its markers is in the map"}});
}

// ---- PLABQTL ----

const std::string plabqtl_text =
    "Trial -environment 2\n2 4 2 2 0 1 2 34 1 \n"
    "h w\nD10Mit123 D10Mit124 Gamma_long Delta\n"
    "Ann 1.5 - 0 1 2 3\n"
    "Bob 2.5 7 dh9a\n"
    "*one 3\nD10Mit124 10 D10Mit123 30 Gamma_lx\n*two 1\n4 \n"
    "offset 2\n"
    "1 Ann 11 12\n1 Bob 13 x\n2 Ann 21\n";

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

TEST_F(Reading, DamagedPlabqtlFiles) {
    expect_refused(read_plabqtl_data, plabqtl_text,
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
                    {"D10Mit123 30", "D10Mit125 30", "two lines of its map stand for"},
                    {"2 Ann 21", "\n2 Ann 21\n2 Bob 23", "more lines than individuals"}});
}

}  // namespace
}  // namespace vintara::test
