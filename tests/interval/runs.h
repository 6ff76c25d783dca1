// What the tests that run Emtoran share.
#pragma once

#include <filesystem>

#include "base/text.h"
#include "support/files.h"
#include "support/programs.h"
#include "support/simulated_cross.h"

namespace vintara::test {

// A row of the results holds its chromosome, marker and position, and then statistic s.
constexpr int field_of(int s) {
    return s + 2;
}

// The rows of a plain run that knows nothing of earlier ones.
inline Table scan_rows(const std::string& options = "") {
    std::filesystem::remove("scan.em");
    EXPECT_TRUE(succeeds("Emtoran -R scan.rc -o scan.em " + options));
    std::filesystem::remove("scan.rc");
    const std::string results = read_file("scan.em");
    EXPECT_TRUE(is_all_finite(results));
    return table_between(results, "\n-s", "\n-e");
}

// A stepwise results file of one section. A row is "chromosome marker rank".
inline void write_ranks(const std::vector<std::string>& rows, const char* method = "-FB",
                        int trait = 1) {
    std::string text = formatted("%s analysis for -trait %d\n--- -start\n", method, trait);
    for (const std::string& row : rows) text += row + " 9.0 90\n";
    write_file("vintara.sr", text + " -end\n");
}

// A model file. A locus is "chromosome marker r_left r_right"; each trait has one.
inline void write_one_qtl_per_trait(const std::vector<std::string>& loci) {
    std::string text = formatted("-start model\n-t %zu\n", loci.size());
    for (std::size_t t = 0; t < loci.size(); ++t) {
        text += formatted("-k 1 -number %zu\n-l 1 %s 1.0 0.0\n", t + 1, loci[t].c_str());
    }
    write_file("vintara.sdn", text + "-end model\n");
}

}  // namespace vintara::test
