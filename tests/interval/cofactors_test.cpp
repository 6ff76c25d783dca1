// Which loci each model takes into its background, from the files that the model reads.
#include "frame/study.h"
#include "interval/background.h"
#include "runs.h"

namespace vintara::test {
namespace {

// Trait 2 comes first, with a ratio of 99 for marker 1.1, so reading the wrong section would show
// in the choice. Trait 1 has no rows for some markers, such as 2.1 and 2.5.
const std::string single_marker_results = R"(
-t    2 is the number of trait being analyzed.
----
----
----
     1       1     1.0    1.0     99.0    1.0     0.5
----
-t    1 is the number of trait being analyzed.
----
----

   Chrom.  Marker     b0         b1           LR       F(1,n-2)      pr(F)
----
     1       1     1.0    1.0      2.0    1.0     0.5
     1       5     1.0    1.0      3.0    1.0     0.5
     2       2     9.0    1.0      4.0    9.0     0.04 *
     2       3     1.0    1.0      1.0    1.0     0.5
     2       4     1.0    1.0      8.0    1.0     0.004 **
----
)";

// Two chromosomes of five markers, 10 cM apart, and two traits.
class Choosing : public InScratchFolder {
protected:
    Choosing() {
        // load_study needs these files on disk. Files that a test writes later still count, since
        // cofactors prepares a new scan at each call.
        write_study(simulate_cross({.individuals = 10, .traits = 2}));
        write_file("vintara.lr", single_marker_results);
        params.Verbosity = verbosity::silent;
        study = load_study(params, Analysis::between_markers, {});
    }

    // Of the interval between markers 2 and 3 of chromosome 1, as "chromosome.marker".
    std::string cofactors(int model, double window = 10.0) {
        params.Model = model;
        params.window = window;
        const Scan scan = prepare_scan(study, params, 1);
        std::string names;
        // An entry carries either a marker or a QTL: where the marker is null, the QTL is set.
        for (const auto [marker, qtl] : choose_cofactors(scan.background, study.list[1])) {
            names += marker ? formatted("%d.%d ", marker->chrom, marker->marker)
                            : formatted("%d.%d ", qtl->qtl.chrom, qtl->qtl.marker);
        }
        return names;
    }

    ParamRecord params = create_params();
    Study study;
};

TEST_F(Choosing, TakesMarkersByTheirPlaceAndTheirSingleMarkerRatio) {
    EXPECT_EQ(cofactors(1), "1.1 1.4 1.5 2.1 2.2 2.3 2.4 2.5 ");
    EXPECT_EQ(cofactors(2), "2.1 2.2 2.3 2.4 2.5 ");
    EXPECT_EQ(cofactors(3), "");
    EXPECT_EQ(cofactors(4), "2.4 ");
    // Markers 1.1 and 1.4 lie 10 cM from the tested interval, so a window of 10 drops them and one
    // of 9 keeps them. From chromosome 2 come the two largest ratios, 4.0 and 8.0.
    EXPECT_EQ(cofactors(5), "1.5 2.2 2.4 ");
    EXPECT_EQ(cofactors(5, 9.0), "1.1 1.4 1.5 2.2 2.4 ");
}

TEST_F(Choosing, TakesTheBestRanksAcrossGaps) {
    write_ranks({"1 4 1", "1 5 7", "2 1 9", "2 3 4"});
    // The three best ranks are 1, 4 and 7, though not consecutive; 9 is out. Marker 1.4, of rank
    // 1, falls to the window of 10, and 2.1 does not move up in its place.
    params.nbp = 3;
    EXPECT_EQ(cofactors(6), "1.5 2.3 ");
    EXPECT_EQ(cofactors(6, 1.0), "1.4 1.5 2.3 ");
    EXPECT_EQ(cofactors(8), "");
    write_ranks({"2 5 2"}, "-Emtoran");
    EXPECT_EQ(cofactors(8), "2.5 ");
}

TEST_F(Choosing, TakesTheRanksOfTheMethodThatWirrelLastUsed) {
    // The section -FB stands first but belongs to srM 2, so a section is found by its name and not
    // by its place; srM 0 takes -Forward and 1 takes -Backward.
    write_file("vintara.sr",
               "-FB -trait 1 -start 2 3 1 9.0 9 -end\n-Forward -trait 1 -start 2 1 1 9.0 9 -end\n"
               "-Backward -trait 1 -start 2 2 1 9.0 9 -end\n");
    for (params.srM = 0; params.srM <= 2; ++params.srM) {
        EXPECT_EQ(cofactors(6), formatted("2.%d ", params.srM + 1));
    }
}

TEST_F(Choosing, TakesTheTraitsOwnQtlByTheirPosition) {
    // The second trait's QTL shares the interval; the first lies 8.7 cM beyond the tested one.
    write_one_qtl_per_trait({"1 3 0.08 0.013", "1 3 0.01 0.08"});
    EXPECT_EQ(cofactors(7, 8.0), "1.3 ");
    EXPECT_EQ(cofactors(7, 9.0), "");
    write_one_qtl_per_trait({"2 9 0.01 0.01", "1 1 0.01 0.01"});
    EXPECT_TRUE(contains(failure_of([&] { cofactors(7); }), "vintara.sdn"));
    write_one_qtl_per_trait({"1 2 0.7 0.01", "1 1 0.01 0.01"});
    EXPECT_TRUE(
        contains(failure_of([&] { cofactors(7); }), "0.7 to its marker stands for no distance"));
}

TEST_F(Choosing, RefusesDamagedSingleMarkerResults) {
    // Marker 2.3 has a lower ratio than 2.4, so model 4 would not choose it, yet damage to its row
    // is refused.
    expect_refusals("vintara.lr", single_marker_results,
                    {{"     2       3", nullptr, "breaks off"},
                     {"2       3", "2       6", "no marker of the map"},
                     {"2       3", "-2       3", "no marker of the map"},
                     {"8.0", "eight", "no likelihood ratio"}},
                    [&] { cofactors(4); });
}

}  // namespace
}  // namespace vintara::test
