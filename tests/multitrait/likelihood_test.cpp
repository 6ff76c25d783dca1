// Pelloran's figures against the likelihood of two traits, written out here from the textbook and
// maximised without ECM; and those of one trait against Emtoran's.
#include <array>
#include <cmath>

#include "frame/interval_files.h"
#include "multitrait_study.h"
#include "support/maximise.h"

namespace vintara::test {
namespace {

using Column = std::vector<double>;
using Probabilities = std::array<double, 3>;  // of 0, 1 and 2 alleles Q

// Haldane's map function, which assumes crossovers without interference: r = (1 - exp(-2d)) / 2
// with d in Morgans, hence 0.02 per cM. 20 cM give 0.5 * (1 - exp(-0.4)) = 0.165.
double haldane(double centimorgans) {
    return 0.5 * (1.0 - std::exp(-0.02 * centimorgans));
}

// Whatever is neither AA nor aa counts as 1, an untyped marker too, so genotype_probabilities asks
// is_genotype before it calls this.
int alleles_at(const Individual& individual, int chrom, int marker) {
    const int code = individual.markers[chrom][marker];
    return code == stored_code::AA ? 2 : code == stored_code::aa ? 0 : 1;
}

// At x cM into the first interval of the chromosome, by enumerating the gametes of the F1 over the
// chromosome's three markers and the QTL, of those that fit the typed markers.
Probabilities genotype_probabilities(const std::string& cross, const Individual& individual,
                                     int chrom, double x) {
    // Bit l of a gamete is its allele at locus l, in map order: bit 0 is marker 1, bit 1 the QTL,
    // bits 2 and 3 are markers 2 and 3. The order matters because chance multiplies over
    // neighbouring loci.
    const double at[] = {0.0, x, 20.0, 40.0};  // cM: a marker, the QTL and two markers
    const int marker_at[] = {1, 0, 2, 3};
    // One factor for each of the three gaps: r where the neighbouring bits differ, 1 - r where
    // they agree. Gamete 0011 recombines between the QTL and marker 2 only. The factor 1/2 for the
    // first locus is left out, as it cancels in the division by the total.
    const auto chance = [&](int gamete) {
        double p = 1.0;
        for (int l = 1; l < 4; ++l) {
            const double r = haldane(at[l] - at[l - 1]);
            p *= (gamete >> l ^ gamete >> (l - 1)) & 1 ? r : 1.0 - r;
        }
        return p;
    };
    Probabilities p{};
    for (int g = 0; g < 16; ++g) {
        for (int h = 0; h < 16; ++h) {
            // In an F2 both gametes vary freely. In a backcross the second one comes from a pure
            // parent, all Q (15) for B1 and none (0) for B2, and otherwise it repeats the first,
            // which leaves homozygotes only.
            if (cross != "SF2" && h != (cross == "B1" ? 15 : cross == "B2" ? 0 : g)) continue;
            const auto alleles = [&](int bit) { return (g >> bit & 1) + (h >> bit & 1); };
            bool fits = true;
            for (int l = 0; l < 4; ++l) {
                const int m = marker_at[l];
                // The QTL itself and untyped markers set no condition, so the sum runs over both
                // of their alleles.
                if (m == 0 || !is_genotype(individual.markers[chrom][m])) continue;
                fits &= alleles(l) == alleles_at(individual, chrom, m);
            }
            if (fits) p[alleles(1)] += chance(g) * (cross == "SF2" ? chance(h) : 1.0);
        }
    }
    // Dividing by the total turns the sums into probabilities given the markers. At least one pair
    // of gametes must fit the typed markers, or this is 0 / 0.
    const double total = p[0] + p[1] + p[2];
    return {p[0] / total, p[1] / total, p[2] / total};
}

// Entry i of each trait, of priors and of each design column belongs to the same individual, so
// they must be filled from the same list in the same order.
struct Data {
    std::array<Column, 2> traits;
    std::vector<Probabilities> priors;  // at the second test position of "-d 8"
    std::vector<Column> design;
};

Data data_of(const SimulatedCross& study) {
    Data data{.design = {Column(study.individuals.size(), 1.0)}};
    for (const Individual& individual : study.individuals) {
        // The stored traits count from 1, the columns here from 0. Taking off 10 changes no ratio,
        // because the coefficient of the column of ones absorbs it, and it is a plain shift for
        // the effects too.
        for (const int t : {0, 1}) data.traits[t].push_back(individual.traits[t + 1] - 10.0);
        data.priors.push_back(genotype_probabilities(study.cross.Thecross, individual, 1, 8.01));
    }
    return data;
}

// The hypotheses are {} for H0, {true, false} for H1, {false, true} for H2 and {true, true} for
// H3. With is_common both traits share one a and one d, the null hypothesis of the test for
// genotype by environment interaction.
struct Terms {
    bool additive = false;
    bool dominance = false;
    bool is_common = false;
};

// A point holds a and d of each trait, the two log deviations, the correlation's atanh, and then
// the two coefficients of every column.
std::array<double, 2> effects_at(const Point& x, Terms terms, int t) {
    // Trait 2 then reads x[0] and x[1] as well. Coordinates that the terms leave unread stay in
    // the point but do not change the likelihood, so every hypothesis uses the same layout.
    if (terms.is_common) t = 0;
    return {terms.additive ? x[2 * t] : 0.0, terms.dominance ? x[2 * t + 1] : 0.0};
}

// Jointly, of trait 1 alone, and of trait 2 alone.
std::array<double, 3> logliks(const Data& data, Terms terms, const Point& x, bool needs_all) {
    // The exponentials keep the deviations positive and tanh keeps the correlation between -1 and
    // 1, so the maximiser can move freely without constraints.
    const double sd[] = {std::exp(x[4]), std::exp(x[5])};
    const double rho = std::tanh(x[6]);
    std::array<double, 3> sums{};
    for (std::size_t i = 0; i < data.priors.size(); ++i) {
        double r[] = {data.traits[0][i], data.traits[1][i]};
        for (std::size_t k = 0; k < data.design.size(); ++k) {
            // Column k has its coefficients at 7 + 2k for trait 1 and 8 + 2k for trait 2. The
            // covariate of WithBackground is column 1, so its effect on trait 2 is x[10].
            for (const int t : {0, 1}) r[t] -= x[7 + 2 * k + t] * data.design[k][i];
        }
        std::array<double, 3> density{};
        for (const int g : {0, 1, 2}) {
            double z[2];
            for (const int t : {0, 1}) {
                const auto [a, d] = effects_at(x, terms, t);
                // The effects count from genotype 0: the expected values are 0, a + d and 2a for
                // 0, 1 and 2 alleles Q, on top of the design columns.
                z[t] = (r[t] - a * g - d * (g == 1)) / sd[t];
                if (needs_all) density[t + 1] += data.priors[i][g] * std::exp(-0.5 * z[t] * z[t]);
            }
            // The exponent of the bivariate normal density. The mixture over the three genotypes
            // is summed before the logarithm is taken, since the genotype is known only by its
            // probabilities.
            const double q = (z[0] * z[0] - 2 * rho * z[0] * z[1] + z[1] * z[1]) / (1 - rho * rho);
            density[0] += data.priors[i][g] * std::exp(-0.5 * q);
        }
        // The constant factors of 2 pi are left out here and in the sums of the single traits.
        // They are the same under every hypothesis and cancel in ratio.
        sums[0] += std::log(density[0] / (sd[0] * sd[1] * std::sqrt(1 - rho * rho)));
        for (int t = 0; needs_all && t < 2; ++t) sums[t + 1] += std::log(density[t + 1] / sd[t]);
    }
    return sums;
}

struct Fit {
    std::array<double, 3> loglik;
    std::array<double, 3> a, d;  // [0] repeats those of trait 1
};

// Only the joint likelihood is maximised. The figures of each single trait are then evaluated at
// that same point, so a ratio of one trait, unlike the joint one, may even be negative. The search
// starts at zero: deviations of 1, no correlation and no effects.
Fit maximum_likelihood(const Data& data, Terms terms) {
    const auto f = [&](const Point& x) { return logliks(data, terms, x, false)[0]; };
    const Point x = maximise(f, Point(7 + 2 * data.design.size(), 0.0)).at;
    const auto [a1, d1] = effects_at(x, terms, 0);
    const auto [a2, d2] = effects_at(x, terms, 1);
    return {logliks(data, terms, x, true), {a1, a1, a2}, {d1, d1, d2}};
}

double ratio(const Fit& larger, const Fit& smaller, int trait) {
    return 2.0 * (larger.loglik[trait] - smaller.loglik[trait]);
}

// The row of the second position from its first statistic on.
void expect_row(int trait, const std::vector<double>& expected) {
    const std::vector<double> row = result_rows(trait).at(1);
    // Exact equality works because the printed position and this literal are read as the same
    // double.
    EXPECT_EQ(row.at(position_field), 0.0801);
    // Fatal, so that the loop below does not index past the end of a shorter row.
    ASSERT_EQ(row.size(), ratio_field + expected.size());
    for (std::size_t k = 0; k < expected.size(); ++k) {
        // A trait's own likelihood is not at its maximum, so it feels where the iteration stops.
        const double tolerance = trait == 0 ? 5e-4 : 5e-4 + 2e-4 * std::abs(expected[k]);
        EXPECT_NEAR(row[ratio_field + k], expected[k], tolerance)
            << "file " << trait << ", statistic " << k + 1;
    }
}

// Runs append to existing result files and result_rows reads the first section, so old files must
// go first. -t 3 is one above the two traits and takes both. Steps of 8 cM from 0.01 cM put the
// second row at 8.01 cM, the position of the priors in Data.
void scan(const std::string& options) {
    ASSERT_TRUE(succeeds("rm -f vintara.em?; Pelloran -t 3 -c 1 -d 8 " + options));
}

class EveryCross : public InScratchFolder, public testing::WithParamInterface<const char*> {};

TEST_P(EveryCross, EveryHypothesisCodeGivesTheMaximumLikelihood) {
    SimulatedCross study = simulate_cross(two_trait_design(GetParam()));
    // Genotypes that the cross cannot produce are missing to the fits.
    write_study(
        with_impossible_genotypes(study, {{2, 1, 1}, {4, 1, 2}, {6, 1, 1}, {6, 1, 2}, {8, 1, 3}}));
    const Data data = data_of(study);
    // Without dominance H3 is the same model as H1, and H2 the same as H0.
    const bool dominance = has_dominance(study.cross);
    const Fit h0 = maximum_likelihood(data, {});
    const Fit h1 = maximum_likelihood(data, {true, false});
    const Fit h2 = maximum_likelihood(data, {false, dominance});
    const Fit h3 = maximum_likelihood(data, {true, dominance});
    const Fit common_h1 = maximum_likelihood(data, {true, false, true});
    const Fit common_h3 = maximum_likelihood(data, {true, dominance, true});

    for (const int code : {1, 10, 14, 30, 31, 32, 34, 2, 33}) {
        SCOPED_TRACE(code);
        scan(formatted("-I %d", code));
        for (int t = 0; t <= 2; ++t) {
            const double lr1 = ratio(h1, h0, t), lr3 = ratio(h3, h0, t);
            // The row that codes 30 and 33 keep for a single trait: H3 against H0, then a and d.
            // The lines below replace or extend it for the other codes, and the order of the
            // values is the order of the columns.
            std::vector<double> row{lr3}, effects{h3.a[t], h3.d[t]};
            if (code == 1 || code == 10) row = {lr1}, effects = {h1.a[t]};
            if (code == 2) effects = {};
            if (code == 14) row = {lr1, ratio(h1, common_h1, t)}, effects = {h1.a[t]};
            // Both assignments hang on the one condition, joined by the comma. A trait's row is
            // then the ratios H3:H0, H3:H1 and H1:H0, followed by a and d under H3 and a under H1.
            if (code == 31) row = {lr3, ratio(h3, h1, t), lr1}, effects.push_back(h1.a[t]);
            if (code == 32) row = {lr3, ratio(h3, h2, t), ratio(h2, h0, t)};
            if (code == 32) effects.push_back(h2.d[t]);
            if (code == 34) row = {lr3, ratio(h3, common_h3, t)};
            // The joint row has effects only for the interaction codes 14 and 34, where the common
            // fit has a single set for both traits. This must come after the lines that fill
            // effects and before the two that set them again.
            if (t == 0) effects = {};
            if (t == 0 && code == 14) effects = {common_h1.a[0]};
            if (t == 0 && code == 34) effects = {common_h3.a[0], common_h3.d[0]};
            row.insert(row.end(), effects.begin(), effects.end());
            expect_row(t, row);
        }
    }
}

TEST_P(EveryCross, OneTraitGivesTheStatisticsOfEmtoran) {
    CrossDesign design = two_trait_design(GetParam());
    design.missing_markers = 0.2;
    SimulatedCross study = simulate_cross(design);
    study.individuals[3].traits[2] = missing_trait;
    add_category(study, "+pen", {"a", "b", ".", "c"});
    write_study(study);
    ASSERT_TRUE(succeeds("Emtoran -t 2 -d 5"));
    // The trait and the step are not repeated: they come from the settings that the run of Emtoran
    // left behind.
    ASSERT_TRUE(succeeds("Pelloran -I 31"));
    const Table single = table_between(read_file("vintara.em"), "\n-s\n", "\n-e\n");
    const Table joint = result_rows(0), own = result_rows(2);
    ASSERT_EQ(own.size(), single.size());

    // Emtoran's statistics in the order of Pelloran's columns.
    using namespace two_effects;
    const std::vector<int> with_dominance{h0_h3, h1_h3, h0_h1, h3_a, h3_d, h1_a};
    const int none = one_effect::no_dominance, lr = one_effect::h0_h1, a = one_effect::h1_a;
    // Without dominance the ratio of H3 is that of H1, so one statistic of Emtoran serves two
    // columns, and the columns of H3:H1 and d expect its placeholder.
    const std::vector<int> without{lr, none, lr, a, none, a};
    for (std::size_t i = 0; i < single.size(); ++i) {
        EXPECT_NEAR(own[i][position_field], single[i][2], 1e-4);
        for (int k = 0; k < 6; ++k) {
            const int statistic = (has_dominance(study.cross) ? with_dominance : without)[k];
            // Emtoran's rows have no marker name. Their position is field 2 and the statistics
            // follow it, numbered from 1.
            const double expected = single[i][2 + statistic];
            EXPECT_NEAR(own[i][ratio_field + k], expected, k < 3 ? 1e-4 : 1e-6);
            // The joint row of code 31 ends after its three ratios. With a single trait the joint
            // likelihood is that trait's own, so both files must agree with Emtoran.
            if (k >= 3) continue;
            EXPECT_NEAR(joint[i][ratio_field + k], expected, 1e-4);
        }
    }
}

INSTANTIATE_TEST_SUITE_P(, EveryCross, testing::Values("B1", "B2", "RI0", "SF2"));

// An F2 with a covariate of two levels.
class WithBackground : public InScratchFolder {
protected:
    WithBackground() {
        add_category(study, "+sex", {"f", "m"});
        add_category(study, "pen", {"a", "b", "c"});
        write_study(study);
        // Only sex gets a column, since pen lacks the plus sign that brings a category into the
        // model. Which level counts as 1 does not matter to the ratios, because the mean absorbs
        // the difference.
        data.design.push_back(column([](const Individual& i) { return i.number % 2; }));
    }

    template <typename Value>
    Column column(Value value) const {
        Column values;
        for (const Individual& individual : study.individuals) values.push_back(value(individual));
        return values;
    }

    // The score, and its product with the covariate.
    template <typename Value>
    void add_score(Value value) {
        // The product lets the effect of a background locus differ between the two levels of the
        // covariate, so each score costs two columns.
        data.design.push_back(column(value));
        data.design.push_back(
            column([&](const Individual& i) { return value(i) * (i.number % 2); }));
    }

    void add_dominance(int chrom, int marker) {
        add_score([=](const Individual& i) { return alleles_at(i, chrom, marker) == 1; });
    }

    // Fits the runs with -I 30, whose joint row is one ratio and whose trait rows add a and d. All
    // design columns must have been added before the call.
    void expect_maximum() const {
        const Fit h0 = maximum_likelihood(data, {});
        const Fit h3 = maximum_likelihood(data, {true, true});
        expect_row(0, {ratio(h3, h0, 0)});
        for (const int t : {1, 2}) expect_row(t, {ratio(h3, h0, t), h3.a[t], h3.d[t]});
    }

    SimulatedCross study = simulate_cross(two_trait_design("SF2"));
    // Must stay below study: members are initialised in the order of declaration, and data_of
    // reads the finished study. Both exist before the constructor's body runs.
    Data data = data_of(study);
};

TEST_F(WithBackground, Model6TakesEveryRankedMarkerOfEveryTraitOutsideTheWindow) {
    // The ranks have gaps, one marker is ranked twice, and one is not on the map.
    write_file("vintara.sr", ranks_section(1, {"1 2 1", "2 2 7", "5 1 2"}) +
                                 ranks_section(2, {"1 2 4", "1 3 9"}));
    scan("-M 6 -n 1 -I 30");
    // Marker 2 of chromosome 1 bounds the tested interval and so lies inside the window. Marker 3
    // is 20 cM beyond it, outside the default 10 cM. Despite -n 1, ranks 7 and 9 enter.
    for (const std::pair<int, int>& site : {std::pair(1, 3), std::pair(2, 2)}) {
        const int chrom = site.first;
        const int marker = site.second;
        add_score([&](const Individual& i) { return alleles_at(i, chrom, marker); });
        add_dominance(chrom, marker);
    }
    expect_maximum();
    // The count is of distinct ranked markers on the map, 1-2, 2-2 and 1-3, and includes the one
    // that the window keeps out here.
    EXPECT_TRUE(contains(read_file("vintara.em0"), "\n-background      3 "));
}

// The third marker lies 20 cM beyond the tested interval.
TEST_F(WithBackground, AWiderWindowKeepsAMarkerOutOfTheBackground) {
    write_file("vintara.sr", ranks_section(1, {"1 3 1"}));
    scan("-M 6 -w 25 -I 30");
    expect_maximum();
}

TEST_F(WithBackground, Model7TakesTheEstimatedQtlOfEveryTraitOutsideTheWindow) {
    // The two fractions are the recombination with the left and the right marker. The first QTL
    // lies 5 cM past marker 2 of chromosome 1, inside the 10 cM window, so only the one on
    // chromosome 2 adds columns.
    write_file("vintara.sdn", formatted("-start model\n-t 2\n"
                                        "-k 1 -number 1\n-l 1 1 2 %.12f %.12f 1 0\n"
                                        "-k 1 -number 2\n-l 1 2 1 %.12f %.12f 1 0\n-end model\n",
                                        haldane(5), haldane(15), haldane(14), haldane(6)));
    scan("-M 7 -I 30");
    add_score([](const Individual& individual) {
        // The score of a QTL is its expected number of alleles Q given the markers, p1 + 2 * p2.
        // The dominance score comes from the left marker instead.
        const Probabilities p = genotype_probabilities("SF2", individual, 2, 14.0);
        return p[1] + 2.0 * p[2];
    });
    add_dominance(2, 1);
    expect_maximum();
}

// Both traits have a QTL in the first interval of chromosome 2, at 5 and 14 cM. Each enters with
// its own scores, the dominance scores of the interval's left marker once, and which trait has
// which QTL does not matter.
TEST_F(WithBackground, Model7TakesEachOfTwoQtlThatShareAnInterval) {
    std::vector<Table> rows;
    for (const auto& [first, second] : {std::pair(5.0, 14.0), std::pair(14.0, 5.0)}) {
        write_file(
            "vintara.sdn",
            formatted("-start model\n-t 2\n"
                      "-k 1 -number 1\n-l 1 2 1 %.12f %.12f 1 0\n"
                      "-k 1 -number 2\n-l 1 2 1 %.12f %.12f 1 0\n-end model\n",
                      haldane(first), haldane(20 - first), haldane(second), haldane(20 - second)));
        ASSERT_TRUE(succeeds_quietly("rm -f vintara.em?; Pelloran -t 3 -c 1 -d 8 -M 7 -I 30"));
        rows.push_back(result_rows(0));
    }
    for (const double at : {5.0, 14.0}) {
        add_score([at](const Individual& individual) {
            const Probabilities p = genotype_probabilities("SF2", individual, 2, at);
            return p[1] + 2.0 * p[2];
        });
    }
    // Outside the loop, as it enters once. The design now has 8 columns: the mean, the covariate,
    // two for each of the two QTL and two for the dominance.
    add_dominance(2, 1);
    expect_maximum();
    ASSERT_EQ(rows[0].size(), rows[1].size());
    for (std::size_t i = 0; i < rows[0].size(); ++i) {
        // Starts at the position because the marker name before it reads as nan, which is near to
        // nothing.
        for (std::size_t k = position_field; k < rows[0][i].size(); ++k) {
            EXPECT_NEAR(rows[0][i][k], rows[1][i][k], 1e-9) << "row " << i << ", field " << k;
        }
    }
}

// Every seventh individual lacks the label of sex, whose effect is 3 on both traits. The likelihood
// is that of the others.
TEST_F(WithBackground, AnIndividualWithoutTheCovariatesLabelIsLeftOut) {
    Individuals labelled;
    for (Individual& individual : study.individuals) {
        for (const int t : {1, 2}) individual.traits[t] += 3.0 * (individual.number % 2);
        if (individual.number % 7 == 0) {
            individual.other_traits[1] = missing_category;
        } else {
            labelled.push_back(individual);
        }
    }
    // The file must be written before the swap: Pelloran gets everybody and has to leave out the
    // unlabelled itself, while the expected likelihood is built from the labelled alone.
    write_study(study);
    std::swap(study.individuals, labelled);
    data = data_of(study);
    // data_of starts a new design with the column of ones only, so the covariate column of the
    // constructor has to be added again.
    data.design.push_back(column([](const Individual& i) { return i.number % 2; }));
    scan("-M 3 -I 30");
    expect_maximum();
}

}  // namespace
}  // namespace vintara::test
