/*
 * Compares the R and SAS exports with their full expected text, for a tiny data set full of
 * awkward names and characters. The fixture's dropped individuals must leave no gap, so the
 * vectors hold the values of the first and third. The last test looks at the renaming alone, where
 * the outcome for one name depends on the others in the same map.
 */
#include "dataset/exports.h"

#include <gtest/gtest.h>

#include "dataset/fixtures.h"
#include "dataset/identifiers.h"
#include "support/files.h"

namespace vintara::test {
namespace {

using Names = Array<std::string>;

// Four individuals, of which the second and the last are not kept.
class Export : public InScratchFolder {
protected:
    Export() {
        map.trait_names = {"+yield"};
        map.nother = 1;
        map.other_names = {"pen"};
        // Comes after the trait names and counts, since the individuals are laid out for the map
        // as it is then.
        individuals = alloc_individuals(4, map);
        individuals[1].markers = {{stored_code::AA, stored_code::not_aa}};
        individuals[1].traits = {1.5};
        // A backslash, quote, parenthesis, semicolon and control character, which could end a
        // string or a statement in the exported program.
        individuals[1].other_traits = {"a\\\");q(\x01"};
        // The third individual is given no trait values, so it shows how missing ones are written.
        individuals[3].markers = {{stored_code::Aa, stored_code::missing}};
        individuals[2].keep = individuals[4].keep = false;
    }

    GeneticMap map = map_of({"m1", "D1-23"});
    Individuals individuals;
    OutputFile file = create_output("export");
};

TEST_F(Export, RScript) {
    write_r_script(map, individuals, file);
    close_file(file);
    EXPECT_EQ(
        read_file("export"),
        "\nm1 <- c( \"AA\", \"Aa\") \n"
        "\nD1_23 <- c( \"A-\", NA) \n"
        "\nMarkers <- data.frame(m1,D1_23)\n"
        "\npen <- c(  \"a\\\\\\\");q(\\001\", NA)\n"
        "\nOTraits <- data.frame(pen)\n"
        "\nyield <- c( 1.500000, NA)\n"
        "\nTraits <- data.frame(yield)\n"
        "\nout <- lm( Traits$yield ~ OTraits$pen )\nprint(result.t1o1   <- anova(out))\n"
        "\nout <- lm( Traits$yield ~ Markers$m1 )\nprint(result.t1c1m1   <- anova(out))\n"
        "\nout <- lm( Traits$yield ~ Markers$D1_23 )\nprint(result.t1c1m2   <- anova(out))\n");
}

TEST_F(Export, SasProgram) {
    // The data set's name loses its folder, and the hyphen becomes an underscore. In the data
    // lines the semicolon must turn into %3B, because a bare one would end them.
    write_sas_program("folder\\my-run", map, individuals, file);
    close_file(file);
    EXPECT_EQ(read_file("export"),
              "DATA my_run;\nINPUT pen $ m1 D1_23 \nyield ;\nCARDS;"
              "\na\\\")%3Bq(%01 4 3 1.500000 \n . 2 . . \n;\n"
              "\n\nPROC ANOVA;\n\tCLASS yield pen;\n\tMODEL yield=pen;\n\tMEANS pen;"
              "\n\nPROC ANOVA;\n\tCLASS yield m1;\n\tMODEL yield=m1;\n\tMEANS m1;"
              "\n\nPROC ANOVA;\n\tCLASS yield D1_23;\n\tMODEL yield=D1_23;\n\tMEANS D1_23;"
              "\n\nRUN;\n\n");
}

// Valid names are reserved first: a-b becomes a_b_2 although the valid a_b comes after it. SAS
// ignores case, so there A_B clashes with a_b too and takes _3. Its names end at 32 characters, so
// the second long name is cut to 30 to make room for _2.
TEST(Identifiers, ValidNamesStayAndTheOthersBecomeValidAndDistinct) {
    const std::string long_name(33, 'L');
    const std::string cases[][3] = {
        // the name, in R, in SAS
        {"a-b", "a_b_2", "a_b_2"},
        {"a_b", "a_b", "a_b"},
        {"A_B", "A_B", "A_B_3"},
        {"a.b", "a.b", "a_b_4"},
        {"5S", "x5S", "x5S"},
        {".5x", "x.5x", "x5x"},
        {"..1", "x..1", "x1"},
        {"_N_", "x_N_", "x_N_"},
        {"NA", "xNA", "NA"},
        {"Markers", "xMarkers", "Markers"},
        {"`;q()#", "q___", "q___"},
        {"\xc3\xa4", "x", "x"},
        {long_name, long_name, std::string(32, 'L')},
        {long_name + "2", long_name + "2", std::string(30, 'L') + "_2"}};
    std::vector<std::string> names;
    for (const auto& row : cases) names.push_back(row[0]);
    const Names in_r = name_variables(map_of(names), Language::r).markers[1];
    const Names in_sas = name_variables(map_of(names), Language::sas).markers[1];
    // The arrays count from 1 and the table of cases from 0.
    for (int k = 1; k <= in_r.last(); ++k) {
        EXPECT_EQ(in_r[k], cases[k - 1][1]);
        EXPECT_EQ(in_sas[k], cases[k - 1][2]);
    }
}

}  // namespace
}  // namespace vintara::test
