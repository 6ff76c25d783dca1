// What the tests of Pelloran share.
#pragma once

#include "base/text.h"
#include "support/files.h"
#include "support/programs.h"
#include "support/simulated_cross.h"

namespace vintara::test {

// The fields of a row, counted from 0. The marker's name reads as nan.
enum Field { chrom_field, marker_field, name_field, position_field, ratio_field, added_field };

// The rows of the first section of a trait's results, or of the joint ones for trait 0.
inline Table result_rows(int trait) {
    return table_between(read_file(formatted("vintara.em%d", trait)), "\n-s\n", "\n-e\n");
}

// Two correlated traits with a QTL between the first two markers of chromosome 1.
inline CrossDesign two_trait_design(const std::string& cross) {
    return {.cross = cross,
            .individuals = 120,
            .markers = 3,
            .spacing = 20.0,
            .traits = 2,
            .qtls = {{1, 8.0, {1.0, 0.4}, {0.7, 0.5}}, {2, 20.0, {0.8, -0.6}, {0.5}}},
            .noise_correlation = 0.5};
}

// A section of stepwise ranks by forward-backward selection. A row is chromosome, marker and rank.
inline std::string ranks_section(int trait, const std::vector<std::string>& rows) {
    std::string text = formatted("-FB for -trait %d\n-start\n", trait);
    for (const std::string& row : rows) text += row + " 9.5 100\n";
    return text + "-end\n";
}

}  // namespace vintara::test
