/*
 * Runs the single-marker program and compares its printed tables with models refitted here, with
 * permutations replayed from the same seed, and with cases whose answer is known. The study is
 * written to the scratch folder, the program reads it there, and results_of returns its results
 * file for rows_of and counts_of to parse. The replays work only while the order of the random
 * draws matches the program's. Further tests cover missing labels and genotypes, empty or tiny
 * covariate levels, and how sections are appended or printed.
 */
#include <algorithm>
#include <cmath>
#include <numeric>

#include "base/path.h"
#include "base/text.h"
#include "genetics/traits.h"
#include "numeric/qr.h"
#include "numeric/random.h"
#include "regression/refit.h"
#include "support/files.h"
#include "support/programs.h"

namespace vintara::test {
namespace {

const std::string rule = "\n" + std::string(78, '-');
// Counted from zero in a printed row, after chromosome, marker and two estimates or probabilities.
// A refitted row lacks the first two fields, so its LR is at lr_column - 2.
constexpr int lr_column = 4;

// A row of the results file, from the layout's third field on.
std::vector<double> refitted_row(const Study& study, const MarkerNode& node) {
    const Sample sample = analysed_sample(study, 1);
    const Array<double> y = values_of_trait(sample, 1);
    const Array<double> x = marker_scores(study.genotypes, sample, node.chrom, node.marker);
    const Matrix<double> base = covariate_design(study, sample);
    const int m = base.size() - 1;
    // The full model has the mean, m indicators, m interactions and the marker, 2m + 2 columns in
    // all. Without covariates this leaves the usual n - 2.
    const int nu = y.size() - (2 * m + 2);

    Matrix<double> without_marker = base;
    // Column 1 is the mean, whose product with x would be the marker itself, so the interactions
    // start at column 2.
    for (int j = 2; j <= m + 1; ++j) {
        Array<double> interaction = x;
        for (int i = 1; i <= x.last(); ++i) interaction[i] *= base[j][i];
        without_marker.push_back(interaction);
    }
    Matrix<double> without_interactions = base;
    without_interactions.push_back(x);
    Matrix<double> full = without_marker;
    full.push_back(x);

    // Not divided by the degrees of freedom of the numerator, which is the form that f_tail
    // expects.
    const auto f_against = [&](const Matrix<double>& smaller) {
        return (refitted_rss(smaller, y) / refitted_rss(full, y) - 1.0) * nu;
    };
    const double f = f_against(without_marker);
    // f / nu + 1 is again the ratio of the two residual sums of squares, so this is n times its
    // logarithm.
    const double lr = y.size() * std::log(1.0 + f / nu);
    if (m > 0) {
        // In the order of the covariate table: marker and interactions together with m + 1 degrees
        // of freedom, the interactions alone with m, then the LR and probability of the marker
        // alone.
        return {f_tail(f_against(base), m + 1, nu), f_tail(f_against(without_interactions), m, nu),
                lr, f_tail(f, 1, nu)};
    }
    // Without covariates the full design is just the mean and the marker, so b[1] and b[2] are the
    // b0 and b1 of the table.
    const Array<double> b = qr_least_squares(full, y, 1e-10).coefficients;
    return {b[1], b[2], lr, f, f_tail(f, 1, nu)};
}

class SingleMarker : public InScratchFolder {
protected:
    static std::string results_of(const std::string& options) {
        // The program appends to an existing file, so an old one would put its own table first.
        std::filesystem::remove("vintara.lr");
        EXPECT_TRUE(succeeds("Kolvane " + options));
        return read_file("vintara.lr");
    }

    static Table rows_of(const std::string& results) {
        // The closing bracket of the last column heading sets the rule under the headings apart
        // from the other rules.
        return table_between(results, ")" + rule + "\n", rule);
    }

    static Table counts_of(const std::string& results) {
        return table_between(results, "Cnts Pval", "\n#");
    }
};

TEST_F(SingleMarker, BothModelsAgreeWithRefits) {
    for (const char* cross : {"B1", "SF2"}) {
        for (const bool has_covariates : {false, true}) {
            SimulatedCross simulated = incomplete_cross(cross);
            if (has_covariates) add_covariates(simulated);
            const Study study = written_study(simulated);
            const Table rows = rows_of(results_of(""));
            ASSERT_EQ(rows.size(), study.list.size());
            for (std::size_t j = 0; j < rows.size(); ++j) {
                EXPECT_EQ(rows[j][0], study.list[j].chrom);
                EXPECT_EQ(rows[j][1], study.list[j].marker);
                const std::vector<double> expected = refitted_row(study, study.list[j]);
                for (std::size_t k = 0; k < expected.size(); ++k) {
                    const bool has_six_decimals = has_covariates && k + 2 != lr_column;
                    // The bounds are a little wider than the rounding of the printed numbers: half
                    // a unit is 5e-7 with six decimals and 5e-4 with three.
                    EXPECT_NEAR(rows[j][k + 2], expected[k], has_six_decimals ? 1e-6 : 6e-4)
                        << cross << " covariates " << has_covariates << " row " << j;
                }
            }
        }
    }
}

TEST_F(SingleMarker, PermutationsAgreeWithRefitsOfTheShuffledTrait) {
    constexpr int permutations = 40;
    for (const bool has_covariates : {false, true}) {
        SimulatedCross simulated = incomplete_cross("SF2");
        if (has_covariates) add_covariates(simulated);
        const Study study = written_study(simulated);
        const std::string results = results_of("-s 2024 -r 40");

        // Values move among the individuals of the scan, missing ones with the others.
        seed_random_streams(2024);
        Study shuffled = study;
        const std::vector<int> labelled = labelled_numbers(study);
        // As long as the list of labelled individuals, not of those with a trait value. A shorter
        // index would use other random draws and lose step with the program.
        Array<int> index = ivector(1, static_cast<int>(labelled.size()));
        std::iota(index.begin(), index.end(), 1);
        std::vector<int> counts(study.list.size());
        std::vector<double> maxima(permutations);
        for (double& maximum : maxima) {
            // The index is not reset between permutations: each shuffle works on the order that
            // the last one left.
            shuffle_int_vector(index, 1, index.last());
            for (int i = 1; i <= index.last(); ++i) {
                shuffled.individuals[labelled[i - 1]].traits =
                    study.individuals[labelled[index[i] - 1]].traits;
            }
            for (std::size_t j = 0; j < counts.size(); ++j) {
                // The sample is chosen anew for the shuffled traits, since a missing value now
                // belongs to another individual.
                const double lr = refitted_row(shuffled, study.list[j])[lr_column - 2];
                counts[j] += lr > refitted_row(study, study.list[j])[lr_column - 2];
                // The largest LR over the markers makes the thresholds hold for the whole scan,
                // while the counts are kept per marker.
                maximum = std::max(maximum, lr);
            }
        }
        const Table rows = counts_of(results);
        ASSERT_EQ(rows.size(), counts.size());
        for (std::size_t j = 0; j < counts.size(); ++j) EXPECT_EQ(rows[j][2], counts[j]);
        std::ranges::sort(maxima);
        // Sorted upward, the place is the whole part of (1 - alpha) * 40: 36 for 0.1, 38 for 0.05,
        // and 39 from 39.6 for 0.01.
        EXPECT_TRUE(contains(results, formatted("alpha = 0.1   : %7.4f\n", maxima[36])));
        EXPECT_TRUE(contains(results, formatted("alpha = 0.05  : %7.4f\n", maxima[38])));
        EXPECT_TRUE(contains(results, formatted("alpha = 0.01  : %7.4f\n#end", maxima[39])));
    }
}

// In a backcross a trait of two values gives its LR by one count, so ties are the rule. Whole
// numbers tell which permutations truly exceed.
TEST_F(SingleMarker, APermutedStatisticEqualToTheObservedIsNotCounted) {
    constexpr int n = 21;
    SimulatedCross simulated = simulate_cross({.individuals = n});
    const auto is_high = [](int i) { return i % 3 == 0; };
    // Neither 0.7 nor 0.1 is exact in binary, so sums of them can differ in their last digits with
    // the order of the terms, and equal statistics may look unequal.
    for (int i = 1; i <= n; ++i) simulated.individuals[i].traits[1] = is_high(i) ? 0.7 : 0.1;
    const Study study = written_study(simulated);
    const Table rows = counts_of(results_of("-s 5 -r 300"));
    ASSERT_EQ(rows.size(), study.list.size());

    for (std::size_t j = 0; j < rows.size(); ++j) {
        Array<int> index = ivector(1, n);
        std::iota(index.begin(), index.end(), 1);
        const auto association = [&] {
            int sxy = 0;
            for (int i = 1; i <= n; ++i) {
                sxy += study.individuals[i].markers[study.list[j].chrom][study.list[j].marker] *
                       (is_high(index[i]) ? 2 : -1);
            }
            return std::abs(sxy);
        };
        // Taken while the index is still the identity, so this is the statistic of the unshuffled
        // data.
        const int observed = association();
        int count = 0;
        // Seeded again for each marker, with a fresh index, so that every marker sees the same 300
        // shuffles as in the program's single run.
        seed_random_streams(5);
        for (int p = 0; p < 300; ++p) {
            shuffle_int_vector(index, 1, n);
            count += association() > observed;
        }
        EXPECT_EQ(rows[j][2], count) << j;
    }
}

TEST_F(SingleMarker, AnExactFitIsMostSignificantAndAConstantMarkerNotAtAll) {
    SimulatedCross study = simulate_cross({.qtls = {{1, 10.0, {0.3}}}, .noise = 0.0});
    // With one genotype throughout, the marker cannot be told from the mean and has no slope to
    // estimate.
    for (Individual& individual : study.individuals) individual.markers[2][5] = stored_code::AA;
    write_study(study);
    const std::string results = results_of("");
    const Table rows = rows_of(results);
    // The LR has to be finite even though a fit without noise leaves no residuals.
    EXPECT_TRUE(contains(results, "\n     1       2     10.000      0.300     2763.102 "));
    EXPECT_TRUE(contains(results, "        0.000 ****\n     1       3"));
    // Row 9 is marker 5 of chromosome 2. From the fourth field on it holds b1, LR, F and the
    // probability.
    EXPECT_EQ(std::vector(rows[9].begin() + 3, rows[9].end()), std::vector({0.0, 0.0, 0.0, 1.0}));
    EXPECT_TRUE(contains(read_file("vintara.log"),
                         "\n\nHad trouble doing the linear regression of data from vintara.cro...\n"
                         "errorlevel =    2\n"));
}

// The individuals of the last group lack the trait, or the label of the other covariate. Left out
// of the data set, they give the same ratios. The pens are the two halves of the data set, so that
// their last one stays the same.
TEST_F(SingleMarker, ALevelThatNoAnalysedIndividualHasIsNoLevel) {
    const std::vector<std::string> groupings[] = {{"f", "m"}, {"a", "b", "c"}};
    std::vector<std::string> pens(300, "west");
    pens.resize(600, "east");
    for (const bool lacks_label : {false, true}) {
        for (const std::vector<std::string>& levels : groupings) {
            SCOPED_TRACE(formatted("%zu groups, label lacking %d", levels.size(), lacks_label));
            SimulatedCross study = simulate_cross({.individuals = 600, .qtls = {{1, 10.0, {1.0}}}});
            add_category(study, "+group", levels);
            add_category(study, "+pen", pens);
            for (Individual& one : study.individuals) {
                if (one.other_traits[1] != levels.back()) continue;
                if (lacks_label) {
                    one.other_traits[2] = missing_category;
                } else {
                    one.traits[1] = missing_trait;
                }
            }
            write_study(study);
            const Table rows = rows_of(results_of(""));
            // Marker 2 shows the simulated QTL, so the comparison below is not one of empty fits.
            EXPECT_GT(rows[1][lr_column], 15.0);
            // Only a missing label puts a notice on the error stream; a missing trait value does
            // not.
            EXPECT_EQ(read_file(".stderr").empty(), !lacks_label);

            for (Individual& one : study.individuals) {
                // Drops exactly those individuals that the first run had to leave out by itself.
                one.keep = has_value(one.traits[1]) && one.other_traits[2] != missing_category;
            }
            write_study(study);
            const Table without = rows_of(results_of(""));
            ASSERT_EQ(rows.size(), without.size());
            for (std::size_t j = 0; j < rows.size(); ++j) {
                EXPECT_EQ(rows[j][lr_column], without[j][lr_column]);
            }
        }
    }
}

TEST_F(SingleMarker, ALastLevelThatCannotCarryASlopeIsTrouble) {
    SimulatedCross study = simulate_cross({});
    add_category(study, "+sex", {"f", "m"});
    // NA is not the mark for a missing label, so it counts as a third level. It has a single
    // individual, from which no slope on the marker can be found, and this affects all ten
    // markers.
    study.individuals[50].other_traits[1] = "NA";
    write_study(study);
    EXPECT_TRUE(gives_notice(
        "Kolvane",
        "last level cannot carry their slope: 10 (first: trait 1, chromosome 1, marker 1)"));
    EXPECT_TRUE(contains(read_file("vintara.log"), "errorlevel =   10\n"));
}

// The halves differ in their mean, as a QTL elsewhere makes them; no marker is linked to anything.
TEST_F(SingleMarker, MissingGenotypesDoNotCarryTheHalvesOfDesignIii) {
    SimulatedCross study = simulate_cross({.cross = "SF2",
                                           .individuals = 600,
                                           .chromosomes = 100,
                                           .markers = 1,
                                           .missing_markers = 0.2});
    // Set after the simulation, so the genotypes are those of a plain SF2 and only the analysis
    // treats the data as this design.
    study.cross = parse_cross_type("T(D3)SF2");
    for (Individual& one : study.individuals) {
        one.backcross = 1 + one.number % 2;
        // Odd numbers get backcross 2 and even ones 1, so the halves differ by 3 in their mean. If
        // a missing genotype were filled in with a score that depends on the half, the marker
        // would pick up this difference.
        one.traits[1] += 3.0 * one.backcross;
    }
    write_study(study);
    const auto is_significant = [](const std::vector<double>& row) {
        // 3.84 is the 5% point of chi-square with one degree of freedom. Some 5 of the 100
        // unlinked markers pass it by chance, with a standard deviation of about 2.2, so 12 leaves
        // room for chance.
        return row[lr_column] > 3.84;
    };
    EXPECT_LE(std::ranges::count_if(rows_of(results_of("")), is_significant), 12);
}

TEST_F(SingleMarker, SectionsAreAppendedOrAllGoToStandardOutput) {
    SimulatedCross study = incomplete_cross("B1", 2);
    add_covariates(study);
    make_default_names(study.map);
    study.map.tail = 5.0;
    write_study(study);
    const std::string one = results_of("-t 2 -r 10001");
    // The size of the whole data set, although some individuals lack the trait or a label and are
    // not fitted.
    EXPECT_TRUE(contains(one, "Sample Size............        70\n"));
    EXPECT_TRUE(contains(one,
                         "\n\t\t y = b0 + b1 x +sex + x*sex +site + x*site + e"
                         "\nVersus the null model \n\t\t y = b0 +sex +site + e\n"));
    EXPECT_TRUE(contains(one, "\tThis trait is: t2, and \n-t    2 is the number of trait being"));
    EXPECT_EQ(rows_of(one).size(), 10u);
    // This many permutations are not carried out, so the section ends without their table.
    EXPECT_FALSE(contains(one, "\f") || contains(one, "Performed"));

    // With two traits, number 3 asks for both. The first run's text stays at the head of the file.
    ASSERT_TRUE(succeeds("Kolvane -t 3 -r 1 -s 9"));
    const std::string all = read_file("vintara.lr");
    ASSERT_TRUE(all.starts_with(one));
    EXPECT_EQ(std::ranges::count(all, '\f'), 1);
    // The form feed stands between the two traits, so the table after it is that of trait 2 and
    // must repeat the first run.
    EXPECT_EQ(rows_of(all.substr(all.find('\f'))).back()[lr_column],
              rows_of(one).back()[lr_column]);
    EXPECT_TRUE(contains(all, "\n    2    5       c2m5 "));

    const std::string shown = run("Kolvane -t 3 -r 1 -s 9 -o -x -A -V").out;
    EXPECT_TRUE(contains(shown, "-filetype Kolvane.out"));
    // The search starts behind the first run's section, so only what the second run appended is
    // compared with the standard output.
    EXPECT_TRUE(shown.ends_with(all.substr(all.find("\n\n\tThis output is", one.size()))));
    // An option that follows -o is not taken for its file name.
    EXPECT_FALSE(file_exists("-x"));
}

}  // namespace
}  // namespace vintara::test
