// Whether a permutation test was made on a scan, as far as the decimals of its table tell.
#include "frame/interval_files.h"

#include <gtest/gtest.h>

namespace vintara::test {
namespace {

std::vector<ResultRow> scan_of(const std::vector<std::pair<double, double>>& positions_and_lr) {
    std::vector<ResultRow> rows;
    for (const auto& [position, lr] : positions_and_lr) {
        rows.push_back({{1, 2, position}, dvector(1, statistics_per_site)});
        rows.back().stats[main_test] = lr;
    }
    return rows;
}

TEST(MadeOnTheScan, ComparesPositionsAndStatisticsAsTheTableWritesThem) {
    const std::vector<ComparisonwiseRow> recorded{{{1, 2, 0.10010}, 12.34568, 3}};
    const struct {
        std::vector<std::pair<double, double>> scan;
        const char* difference;  // null for none
    } cases[] = {
        {{{0.1001, 12.345678}}, nullptr},
        // Through the seven decimals of a results file, a statistic may be rounded twice.
        {{{0.1001, 12.34567}}, nullptr},
        {{{0.1001, 12.34569}}, nullptr},
        {{{0.10014, 12.34568}}, nullptr},
        {{{0.1001, 12.34566}},
         "at test position 1 (chromosome 1, marker 2, 0.1001 M) its observed LR is 12.34568, the "
         "scan's 12.34566"},
        {{{0.1002, 12.34568}},
         "its test position 1 is on chromosome 1, marker 2, at 0.10010 M, the scan's on "
         "chromosome 1, marker 2, at 0.1002 M"},
        {{{0.1001, 12.34568}, {0.2001, 3.0}}, "it holds 1 test positions, the scan 2"},
        {{}, "it holds 1 test positions, the scan 0"},
    };
    for (const auto& [scan, difference] : cases) {
        const std::optional<std::string> found = difference_from_scan(recorded, scan_of(scan));
        EXPECT_EQ(found.value_or("none"), difference ? difference : "none");
    }
}

}  // namespace
}  // namespace vintara::test
