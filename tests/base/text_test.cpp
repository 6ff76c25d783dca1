/*
 * Pins two ways of turning text into numbers: the strict parsers for data give nothing for a
 * doubtful field, while the lenient ones for settings give a finite number. Field extraction and
 * arrays with a free first index are checked as well.
 */
#include "base/text.h"

#include <gtest/gtest.h>

#include <cfloat>
#include <climits>

#include "base/array.h"

namespace vintara {
namespace {

TEST(Text, BlanksAndTabsSeparateFields) {
    EXPECT_EQ(extract_field(2, "-walk    2.0  # cM"), "2.0");
    EXPECT_EQ(extract_field(2, " -walk\t2.0"), "2.0");
    EXPECT_EQ(extract_field(2, "-walk"), "");
}

TEST(Text, DataMustBeWholeFiniteNumbers) {
    EXPECT_EQ(parse_real(".5"), 0.5);
    EXPECT_EQ(parse_real("+1e-3"), 0.001);
    // 1e999 is well formed but overflows a double.
    for (const char* junk : {"", ".", "-", "NA", "nan", "inf", "1e999", "1,5", "2kg"}) {
        EXPECT_FALSE(parse_real(junk)) << junk;
    }
    EXPECT_EQ(parse_int("+12"), 12);
    EXPECT_EQ(parse_int("-12.00"), -12);
    // 2147483648 is INT_MAX + 1, so it must fail with and without decimals, whereas -12.00 above
    // is whole and passes.
    for (const char* junk : {"", "1.5", "1.0x", "+-1", "2147483648", "2147483648.0"})
        EXPECT_FALSE(parse_int(junk)) << junk;
    EXPECT_EQ(parse_unsigned_int("12"), 12);
    EXPECT_EQ(parse_unsigned_int("-1"), -1);
}

TEST(Text, SettingsTakeTheLeadingNumberAndStayFinite) {
    EXPECT_EQ(leading_int("12abc"), 12);
    EXPECT_EQ(leading_int("abc"), 0);
    EXPECT_EQ(leading_int("99999999999999999999999"), INT_MAX);
    EXPECT_EQ(leading_real("nan"), 0.0);
    EXPECT_EQ(leading_real("-inf"), -DBL_MAX);
}

TEST(Array, IsIndexedByItsOwnRangeWhichMayBeEmpty) {
    Array<double> v = dvector(5, 7);
    v[6] = 1.5;
    EXPECT_EQ(std::vector(v.begin(), v.end()), (std::vector{0.0, 1.5, 0.0}));
    EXPECT_EQ(v.slice(6, 7).front(), 1.5);
    // A range whose last index is one below its first is empty, not an error.
    EXPECT_TRUE(v.slice(8, 7).empty());
    EXPECT_TRUE(ivector(1, 0).empty());
    EXPECT_TRUE(alloc_double_matrix(1, -3, 1, 2).empty());
}

}  // namespace
}  // namespace vintara
