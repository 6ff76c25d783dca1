// The programs one after the other, as a user's script would run them.
#include "base/text.h"
#include "support/files.h"
#include "support/programs.h"
#include "support/simulated_cross.h"

namespace vintara::test {
namespace {

using Chain = InScratchFolder;

// The highest peak of each chromosome's curve, as the report lists it; empty for none.
Table highest_peaks(int chromosomes) {
    Table highest(chromosomes + 1);
    for (const std::vector<double>& row : table_between(read_file("vintara.sdn"), ".S.\n", "\n#")) {
        std::vector<double>& best = highest.at(static_cast<int>(row[1]));
        if (best.empty() || row[4] > best[4]) best = row;
    }
    return highest;
}

TEST_F(Chain, FindsPlantedQtlWithEverySourceOfCofactors) {
    const CrossDesign design{.cross = "SF2",
                             .individuals = 300,
                             .chromosomes = 3,
                             .qtls = {{1, 14.0, {0.9}, {0.0}}, {3, 26.0, {-0.7}, {0.7}}},
                             .missing_markers = 0.05};
    write_study(simulate_cross(design));
    for (const char* command : {"Wirrel", "Kolvane", "Emtoran -M 6 -d 4 -r 20 -s 1"}) {
        ASSERT_TRUE(succeeds(command));
    }
    // Models 8 and 7 take what Sardeen wrote before; the threshold is that of the permutations.
    for (const int model : {6, 8, 7, 4, 5}) {
        SCOPED_TRACE(model);
        std::filesystem::remove("vintara.em");
        ASSERT_TRUE(succeeds(formatted("Emtoran -M %d", model)));
        ASSERT_TRUE(succeeds("Sardeen"));
        EXPECT_TRUE(contains(read_file("vintara.em"),
                             formatted("-Model      %6d", model == 8 ? 6 : model)));
        const Table peaks = highest_peaks(design.chromosomes);
        EXPECT_TRUE(peaks[2].empty());
        for (const PlantedQtl& qtl : design.qtls) {
            const std::vector<double>& peak = peaks[qtl.chrom];
            ASSERT_FALSE(peak.empty());
            EXPECT_NEAR(peak[3], qtl.centimorgans, 5.0);
            EXPECT_NEAR(peak[5], qtl.additive[0], 0.25);
            EXPECT_NEAR(peak[6], qtl.dominance[0], 0.3);
        }
    }
}

}  // namespace
}  // namespace vintara::test
