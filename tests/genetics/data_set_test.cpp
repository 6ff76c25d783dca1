/*
 * Checks reading, writing and preparing data sets of markers and traits for analysis. Most tests
 * start from one small text, change a piece of it, write it to a.cro and read it against a map of
 * two chromosomes. Reading also fills the map with trait names and counts, which the selection and
 * covariate tests then use. Markers, traits and individuals are numbered from 1.
 */
#include <algorithm>

#include "genetics/data_set_file.h"
#include "genetics/traits.h"
#include "support/files.h"

namespace vintara::test {
namespace {

// Each record holds the individual's number, a 1 or 2 for the backcross, three markers, three
// traits and one other trait. The records stand in the order 2, 1, 3, and the second trait is NA,
// "." or nan in them. Edits in later tests match pieces of this text, blanks included.
const std::string three_individuals = R"(-n 3
-cross SF2
-traits 3
-Names of the traits...
 1 +yield 2 height 3 -weight
-otraits 1
-Names of the other traits...
 1 +site
-s
2 1   0  1   2   .5  NA -7   high
1 2  10 12  -1    1   .  3   low
3 1   2  .   0    2 nan  4   .
-e
-q
-IndividualNames
1 ann 2 bob 3 cy
-unIndividualNames)";

class DataSet : public InScratchFolder {
protected:
    // The map is built afresh for each reading, so names from an earlier file cannot linger. The
    // counts are read from the file before read_data_set() is entered, because it takes them as an
    // argument.
    Individuals read(const std::string& name) {
        map = create_map_record({2, 1});
        InputFile file = open_input(name);
        return read_data_set(file, read_sample_size_and_traits(file), map);
    }

    // The text stays behind as a.cro, which some tests open again after this returns.
    Individuals read_text(const std::string& text) {
        write_file("a.cro", text);
        return read("a.cro");
    }

    GeneticMap map;
};

TEST_F(DataSet, IsReadByNumberWithJunkTraitsMissing) {
    Individuals individuals = read_text(with_crlf(three_individuals));
    EXPECT_EQ(individuals[2].traits, (Array<double>{0.5, missing_trait, -7}));
    EXPECT_EQ(individuals[3].traits, (Array<double>{2, missing_trait, 4}));
    EXPECT_EQ(individuals[1].backcross, 2);
    EXPECT_EQ(individuals[2].name, "bob");
    // Recoding turns the codes that reading stored into those of the analysis: the file's 0, 1 and
    // 2 become -1, 0 and 1, its 10 and 12 become -2 and 2, and missing becomes -3.
    for (Individual& individual : individuals) recode_marker_codes(individual.markers);
    EXPECT_EQ(individuals[1].markers, (Matrix<int>{{-2, 2}, {-3}}));
    EXPECT_EQ(individuals[2].markers, (Matrix<int>{{-1, 0}, {1}}));
    EXPECT_EQ(individuals[3].markers, (Matrix<int>{{1, -3}, {-1}}));
    // With an "-o" line the numbers are taken as stored codes, so the 2 of individual 3's first
    // marker means Aa, where the plain format has AA.
    EXPECT_EQ(read_text("-old codes\n" + three_individuals)[3].markers[1][1], stored_code::Aa);
}

TEST_F(DataSet, WrittenAndReadBackHoldsTheKeptIndividualsOfItsFirstBlock) {
    Individuals original = read_text(three_individuals);
    original[2].keep = false;
    OutputFile file = create_output("b.cro");
    write_data_set(parse_cross_type("RI1"), map, original, file);
    // A second data set of five individuals goes into the same file. Reading must still return the
    // two kept ones of the first block, and the cross must still be RI1.
    write_data_set(parse_cross_type("B1"), map, alloc_individuals(5, map), file);
    close_file(file);
    EXPECT_TRUE(contains(read_file("b.cro"),
                         "\n  1  2 \n     10  12 \n     -1 \n           1.000000000000\n  .  \n"));

    const Individuals copy = read("b.cro");
    ASSERT_EQ(copy.size(), 2);
    // Writing closes the gap left by the dropped individual 2, so individual 3 comes back as
    // number 2.
    for (const auto& [now, before] : {std::pair{1, 1}, {2, 3}}) {
        EXPECT_EQ(copy[now].markers, original[before].markers);
        EXPECT_EQ(copy[now].traits, original[before].traits);
        EXPECT_EQ(copy[now].other_traits, original[before].other_traits);
        EXPECT_EQ(copy[now].name, original[before].name);
    }
    InputFile input = open_input("b.cro");
    EXPECT_EQ(read_cross_type(input)->Thecross, "RI1");
}

// The interactive crosses of Tambrel print one data set after another into a file, of which the
// programs read the first. Files that are joined bring a header each, and the user meant them all.
TEST_F(DataSet, ASecondDataSetIsToldAndAJoinedFileIsRefused) {
    const std::string header = "#   7   -filetype Tambrel.out \n#\n";
    // Cutting at the list of individual names lets the second block also be tried right after a
    // block that ends with -q.
    const std::string without_names = three_individuals.substr(0, three_individuals.find("-Ind"));
    for (const std::string& first : {header + three_individuals + "\n", header + without_names}) {
        EXPECT_EQ(read_text(first + without_names).size(), 3);
        // The second block starts on the line after the last line end of the first text, hence the
        // count of line ends plus one.
        const auto line = std::to_string(std::ranges::count(first, '\n') + 1);
        EXPECT_TRUE(contains(notices_of([&] { read_text(first + without_names); }),
                             "data sets after the first in a file, passed over: 1 (a.cro, "
                             "line " +
                                 line + ")"));
        // The header of its own is what turns the notice into a refusal, since the second block is
        // otherwise the same.
        EXPECT_EQ(failure_of([&] { read_text(first + header + without_names); }),
                  "a.cro, line " + line +
                      ": a second data set begins here, with a header of its own: the programs "
                      "read only the first, so give each data set a file of its own");
    }
}

// Written out by hand from the format: stored files and other tools depend on every blank.
TEST_F(DataSet, IsWrittenInItsLayout) {
    map = create_map_record({2, 1});
    set_trait_count(map, 2);
    map.trait_names = {"yield", "height"};
    map.nother = 1;
    map.other_names = {"site"};
    Individuals individuals = alloc_individuals(3, map);
    // The written codes are AA 2, Aa 1 in either phase, aa 0, not_aa 12, not_AA 10 and missing -1.
    individuals[1].markers = {{stored_code::AA, stored_code::aA}, {stored_code::aa}};
    individuals[1].traits = {1.5, missing_trait};
    individuals[1].other_traits = {"high"};
    individuals[1].name = "ann";
    // The dropped individual is left out of the count after -n as well, and "cy" is written as
    // number 2 both in the records and in the list of names.
    individuals[2].keep = false;
    individuals[3].markers = {{stored_code::not_aa, stored_code::not_AA}, {stored_code::missing}};
    individuals[3].traits = {-2.25, 3};
    // A missing category is written as ".", as a missing trait is.
    individuals[3].other_traits = {missing_category};
    individuals[3].backcross = 2;
    individuals[3].name = "cy";
    OutputFile file = create_output("a.cro");
    write_data_set(parse_cross_type("SF2"), map, individuals, file);
    close_file(file);
    EXPECT_EQ(read_file("a.cro"),
              "\n-n          2   is the sample size"
              "\n-p          4   is one more than the number of markers"
              "\n-cross   SF2   is the type of cross"
              "\n-traits     2   is the number of traits"
              "\n-Names of the traits...\n  1 yield\n  2 height"
              "\n-otraits    1   is the number of other traits"
              "\n-Names of the other traits...\n  1 site"
              "\n#From here, the first number is the individual\n"
              "# the second is a 1 or 2 (for BC1, BC2 in Design III),\n"
              "# and then come the   3 marker values and finally the trait values.\n-s"
              "\n  1  1 \n      2   1 \n      0 "
              "\n           1.500000000000\n  .  \n           high"
              "\n  2  2 \n     12  10 \n     -1 "
              "\n          -2.250000000000\n           3.000000000000\n           ."
              "\n-e\n-q\n\n"
              "\n-IndividualNames \n  1   ann \n  2   cy \n-unIndividualNames\n-q\n");
}

TEST_F(DataSet, MayHaveDecimalsInWholeNumbersAndListsOfNamesThatAreLateOrEmpty) {
    const Individuals expected = read_text(three_individuals);
    const std::string names = "-Names of the traits...\n 1 +yield 2 height 3 -weight\n";
    // The trait names move behind the records, just before -q, so the reader has to find the list
    // wherever it stands.
    std::string text = replaced(replaced(three_individuals, names, ""), "-q\n", names + "-q\n");
    text = replaced(replaced(text, "-n 3", "-n 3.0"), "1 2  10 12  -1", "1.0 2.0  10.0 12.0  -1.0");
    EXPECT_EQ(read_text(text)[1].markers, expected[1].markers);

    // The map still holds the names from the reading above. read_trait_names() has to find the
    // same late list by itself in a freshly opened file.
    InputFile file = open_input("a.cro");
    EXPECT_EQ(map.trait_names, (Array<std::string>{"+yield", "height", "-weight"}));
    EXPECT_EQ(read_trait_names(file, 3), map.trait_names);
    EXPECT_EQ(map.other_names, (Array<std::string>{"+site"}));

    // The headings stay but their entries go. The traits must still be read by their count, and
    // the map is left without trait names.
    text = replaced(three_individuals, " 1 +yield 2 height 3 -weight\n", "");
    EXPECT_EQ(read_text(replaced(text, "1 ann 2 bob 3 cy\n", ""))[3].traits, expected[3].traits);
    EXPECT_TRUE(map.trait_names.empty());
}

// A null replacement cuts the text off at that place, while an empty one removes just the piece. A
// miscount of markers shows up later in the record: with one too few, the trait .5 lands in the
// place of the third marker. With one too many, the values move on by one, -7 becomes the other
// trait, and "high" is met where the next individual's number should stand.
TEST_F(DataSet, IsRefusedWhenItDoesNotFit) {
    expect_refusals(
        "a.cro", three_individuals,
        {{"-n 3", "-n 0", "needs a count of at least 1"},
         {"-n 3", "-n 2000000000", "is too short"},
         {"-n 3", "-n 4", "ends after 3 of 4 individuals"},
         {"-n 3", "-n 2", "\"3\" is no individual number from 1 to 2"},
         {"-n 3", "", "lacks its -n"},
         {"-traits 3", "-traits 2000000000", "is too short"},
         {"-traits 3", "-traits 4", "line 6: the list ends after 3 of its 4 names"},
         {"2 height 3", "2 height\n", "line 6: the list ends after 2 of its 3 names"},
         {"-otraits 1", "-otraits -1", "needs a count of at least 0"},
         {"-s\n", nullptr, "has no -s line"},
         {"0    2 nan", nullptr, "individual 3 ends after 2 of 3 markers"},
         {" nan  4   .", "", "individual 3 ends after 1 of 3 traits"},
         {"\n-e", nullptr, "breaks off"},
         {"3 1   2", "2 1   2", "individual 2 is given twice"},
         {"3 1   2", "-3 1   2", "is no individual number"},
         {"0  1   2", "0  1", "\".5\" is no marker code"},
         {"0  1   2", "0  1   2  2", "\"high\" is no individual number"},
         {"3 cy", "4 cy", "is no individual number"},
         {" cy", "", "line 17: the list ends where an individual's name should stand"},
         {"-weight", "", "line 6: the list ends where a trait's name should stand"},
         {"1 +yield 2 height", "2 +yield 1 height", "name 1 of the list is numbered 2"}},
        [this] { read("a.cro"); });
    // All nine marker values are replaced by ones that are no genotype. One such code in a data
    // set draws a notice, but a file without a single genotype is refused.
    std::string text = replaced(three_individuals, "0  1   2   .5", "4  5   6   .5");
    text = replaced(replaced(text, "10 12  -1", "13 14 -1"), "2  .   0", ".  .   -");
    write_file("a.cro", text);
    EXPECT_EQ(failure_of([this] { read("a.cro"); }),
              "a.cro: none of its marker codes is a genotype (0, 1, 2, 10 or 12)");
    // The length of 4 is given because the string holds zero bytes, at the first of which it would
    // otherwise end.
    for (const auto& [unreadable, reason] :
         {std::pair{std::string("\n"), "a.cro: is empty"},
          {"\xFF\xFE" + std::string("-\0n\0", 4), "a.cro: is in UTF-16, and the programs read"}}) {
        write_file("a.cro", unreadable);
        EXPECT_TRUE(contains(failure_of([this] { read("a.cro"); }), reason));
    }
}

// The notice quotes the number of the surplus entry, not its name, and gives the place of that
// entry, whether it shares a line with the last wanted name or follows on its own.
TEST_F(DataSet, NamesBeyondTheCountDrawANotice) {
    expect_notices(
        "a.cro", replaced(three_individuals, "nan", "."),
        {{"3 -weight", "3 -weight 4 +width", "passed over: 1 (\"4\" in a.cro, line 5)"},
         {"3 -weight", "3 -weight\n 4 +width", "passed over: 1 (\"4\" in a.cro, line 6)"},
         {" 1 +site", " 1 +site\n2 +row", "passed over: 1 (\"2\" in a.cro, line 9)"}},
        [this] { read("a.cro"); });
}

// Other tools write 1, 2 and 3 for AA, Aa and aa. Stored codes, in a file with an "-o" line, and
// the alleles of a four-allele cross hold a 3 of their own.
TEST_F(DataSet, CodesThatNoProgramWritesDrawANotice) {
    const auto read_file = [this] { read("a.cro"); };
    const std::string sound = replaced(three_individuals, "nan", ".");
    // A 3 is told but kept as AA, while 11, -5 and 4 are told and become missing. In the row of
    // -2, -5 and -4 the count is 1, so -5 alone is held to be wrong.
    expect_notices("a.cro", sound,
                   {{"0  1   2", "0  1   3",
                     "marker codes 3, read as AA like 2 (the format writes AA 2, Aa 1, aa 0): 1 ("
                     "\"3\" in a.cro, line 10)"},
                    {"10 12  -1", "10 11  -1", "no genotype, taken as missing: 1 (\"11\" in a.cro"},
                    {"10 12  -1", "-2 -5  -4", "no genotype, taken as missing: 1 (\"-5\""},
                    {"2  .   0", "2  4   0", "no genotype, taken as missing: 1 (\"4\""}},
                   read_file);
    EXPECT_EQ(read_text(replaced(sound, "0  1   2", "0  1   3"))[2].markers[2][1], stored_code::AA);

    // Three codes of 3 would draw a notice in the plain format. They are silent once an "-o" line
    // makes them stored codes or the cross is SV1.
    const std::string threes = replaced(sound, "0  1   2", "3  3   3");
    for (const std::string& text : {"-old codes\n" + threes, replaced(threes, "SF2", "SV1")}) {
        write_file("a.cro", text);
        EXPECT_EQ(notices_of(read_file), "");
    }
}

// Trait 0 selects the names marked "+", here the first. A number up to the count selects that
// trait even if it is marked "-", a number above the count selects those not marked "-", and a
// negative one selects none.
TEST_F(DataSet, NamesSelectTraitsAndCovariates) {
    Individuals individuals = read_text(three_individuals);
    EXPECT_EQ(selected_traits(map, 0), std::vector{1});
    EXPECT_EQ(selected_traits(map, 3), std::vector{3});
    EXPECT_EQ(selected_traits(map, 4), (std::vector{1, 2}));
    EXPECT_TRUE(selected_traits(map, -1).empty());

    // Coding has to come before the design is built. The levels are numbered as the individuals
    // bring them: "low" from individual 1, then "high" from individual 2.
    code_categorical_traits(individuals, map);
    EXPECT_EQ(map.other_levels[1], 2);
    // The rows are the mean and the indicator of "low", and the columns are the individuals.
    // Individual 3 has a missing category, which is no level and gets a 0 just as "high" does.
    EXPECT_EQ(base_design(map, kept_individuals(individuals)),
              (Matrix<double>{{1, 1, 1}, {1, 0, 0}}));

    // Without names nothing is marked "-", so a trait number above the count takes in all three
    // traits, and names are made up for them.
    map.trait_names = {};
    EXPECT_EQ(count_analysed_traits(map, 4), 3);
    EXPECT_EQ(map.trait_names[3], "+Trait_3");
}

// Three levels give two indicator rows under the mean, one for "low" and one for "high". "middle"
// is the last level and is known by its zeros; an indicator of its own would make the three sum to
// the mean row.
TEST_F(DataSet, ACovariateHasAColumnForEachLevelButTheLast) {
    Individuals individuals = read_text(replaced(three_individuals, "4   .", "4   middle"));
    code_categorical_traits(individuals, map);
    EXPECT_EQ(base_design(map, kept_individuals(individuals)),
              (Matrix<double>{{1, 1, 1}, {1, 0, 0}, {0, 1, 0}}));
    EXPECT_EQ(count_covariate_columns(map), 2);
}

// The second marker has 12 in 24 individuals and 10 in the last one, and that single later code
// decides: it is classed -1, not 1 as the third marker is. The first marker has no dominant code
// and gets 0.
TEST_F(DataSet, MarkersAreClassedByTheirLastDominantCode) {
    map = create_map_record({4});
    Individuals individuals = alloc_individuals(25, map);
    for (Individual& individual : individuals) individual.markers[1] = {0, 12, 12, 3};
    individuals[25].markers[1] = {1, 10, 0, -1};
    classify_markers(individuals, map);
    EXPECT_EQ(map.marker_type[1], (Array<int>{0, -1, 1, -99}));
}

// Missing records are swapped with holders from the end, so the order is not kept: 2 changes
// places with 5, and 1 2 3 4 5 6 becomes 1 5 3 4 2 6. The result 3 is the number of individuals
// that have the trait, which now stand first.
TEST_F(DataSet, IndividualsWithoutTheTraitMoveLastAsWholeRecords) {
    Individuals individuals = alloc_individuals(6, create_map_record({1}));
    for (const int i : {1, 3, 5}) individuals[i].traits[1] = i;
    // The names are copied from the numbers before the move, so that they show whether a record
    // travelled as a whole.
    for (Individual& individual : individuals) individual.name = std::to_string(individual.number);
    EXPECT_EQ(move_missing_trait_last(1, individuals), 3);
    std::string order;
    for (const Individual& individual : individuals) order += individual.name;
    EXPECT_EQ(order, "153426");
}

}  // namespace
}  // namespace vintara::test
