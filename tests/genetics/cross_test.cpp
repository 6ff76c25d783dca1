/*
 * Checks how the name of a cross is parsed into codes, and how a name of undocumented form is
 * still read but kept for reporting. One table fixes the parsed fields together with the effective
 * cross derived from them, and another fixes the standard name that an odd one stands for.
 */
#include "genetics/cross.h"

#include <gtest/gtest.h>

namespace vintara {
namespace {

TEST(Cross, EveryNameSetsEveryField) {
    struct Case {
        const char* name;
        // Code, generation, test cross, its generation, kind, classes, effective code.
        std::array<int, 7> fields;
    };
    // A bare digit is a cross code with a default generation: "2" gives generation 1, "3" gives 2.
    // In a test cross the effective code follows the parent, so T(B2)SF3 has code 3 but acts as 2,
    // whereas T(D3)SF3 stays 3.
    const Case cases[] = {
        {"B1", {1, 1, 0, 0, 1, 2, 1}},        {"B13", {1, 3, 0, 0, 1, 2, 1}},
        {"b2", {2, 1, 0, 0, 2, 2, 2}},        {"2", {2, 1, 0, 0, 2, 2, 2}},
        {"3", {3, 2, 0, 0, 3, 3, 3}},         {"sf2", {3, 2, 0, 0, 3, 3, 3}},
        {"RF5", {4, 5, 0, 0, 4, 3, 3}},       {"RX8", {5, 8, 0, 0, 5, 2, 5}},
        {"SV4", {6, 4, 4, 0, 6, 2, 6}},       {"SX2", {0, 0, 0, 0, 1, 2, 0}},
        {"t(B1)sf3", {3, 3, 1, 1, 1, 2, 1}},  {"T(B2)SF3", {3, 3, 2, 1, 2, 2, 2}},
        {"T(D3)SF3", {3, 3, 12, 4, 1, 2, 3}}, {"T(SF4)SF2", {3, 2, 3, 4, 3, 3, 3}},
        {"T(B1)RF3", {4, 3, 1, 0, 1, 2, 1}},  {"T(B1", {0, 0, 0, 0, 1, 2, 0}},
    };
    for (const auto& [name, fields] : cases) {
        const CrossType c = parse_cross_type(name);
        EXPECT_EQ(c.Thecross, name);
        EXPECT_EQ((std::array{int(c.cross), c.cross_gen, int(c.test_cross), c.test_cross_gen,
                              int(c.cross_kind), c.genotype_classes, int(effective_cross(c))}),
                  fields)
            << name;
    }
    EXPECT_EQ(parse_cross_type("F2").Thecross, "B1");
}

TEST(Cross, ANameOfNoDocumentedFormIsKeptBesideWhatItIsReadAs) {
    for (const char* name : {"1", "3", "b2", "B11", "B23", "SF2", "rf3", "Ri0", "RI2", "SV1",
                             "T(B1)SF3", "T(B2)RF3", "T(SF4)SF2", "T(D3)SF2", "t(b3)sf2"}) {
        EXPECT_FALSE(parse_cross_type(name).odd_name) << name;
    }
    // Each pair holds the name as given and the standard name of what it is read as, so "3x" is
    // taken as SF2.
    const char* const odd[][2] = {{"F2", "B1"},   {"BC1", "B2"},           {"RIL", "RI0"},
                                  {"RI8", "RI0"}, {"SF2:3", "SF2"},        {"3x", "SF2"},
                                  {"", "B1"},     {"T(D3)RF2", "T(B2)RF2"}};
    for (const auto& [name, meaning] : odd) {
        EXPECT_EQ(parse_cross_type(name).odd_name, name);
        EXPECT_EQ(standard_cross_name(parse_cross_type(name)), meaning);
    }
}

}  // namespace
}  // namespace vintara
