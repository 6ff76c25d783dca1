// The statistics of a test position against the same likelihood, written out from the textbook and
// maximised without EM.
#include <array>
#include <cmath>

#include "frame/interval_files.h"
#include "genotype/ecm_rules.h"
#include "numeric/statistics.h"
#include "runs.h"
#include "support/maximise.h"

namespace vintara::test {
namespace {

constexpr double spacing = 0.2;        // Morgans
using Priors = std::array<double, 3>;  // of the scores -1, 0 and 1

// The recombination fraction without interference: 0.2 Morgans give 0.5 * (1 - exp(-0.4)) = 0.165.
double haldane(double morgans) {
    return 0.5 * (1.0 - std::exp(-2.0 * morgans));
}

// An untyped marker scores 0 like a heterozygote, so locus_priors asks is_typed before it
// compares.
int score_at(const Individual& individual, int chrom, int marker) {
    const int code = individual.markers[chrom][marker];
    return code == stored_code::AA ? 1 : code == stored_code::aa ? -1 : 0;
}

bool is_typed(const Individual& individual, int chrom, int marker) {
    return is_genotype(individual.markers[chrom][marker]);
}

// Sums over the alleles of both gametes at every marker of the chromosome and at the locus, which
// lies `offset` Morgans right of `marker`, over those that fit the typed markers.
Priors locus_priors(const std::string& cross, const Individual& individual, int chrom, int marker,
                    double offset) {
    std::vector<double> at;      // Morgans, in map order
    std::vector<int> marker_at;  // 0 for the locus
    for (int m = 1; m <= individual.markers[chrom].last(); ++m) {
        at.push_back(spacing * (m - 1));
        marker_at.push_back(m);
        if (m != marker) continue;
        // The locus goes directly after its marker, which keeps map order as long as offset is
        // below spacing. Its index then equals `marker`, because the markers up to it hold 0 to
        // marker - 1; score(marker) below relies on this.
        at.push_back(spacing * (m - 1) + offset);
        marker_at.push_back(0);
    }
    const int loci = static_cast<int>(at.size());
    // Bit l of `alleles` is the allele at place l. Neighbours give r if their bits differ and 1 -
    // r otherwise, which treats recombination in separate intervals as independent. The one half
    // for the first allele is left out, since the division by the total cancels it.
    const auto gamete = [&](int alleles) {
        double p = 1.0;
        for (int l = 1; l < loci; ++l) {
            const double r = haldane(at[l] - at[l - 1]);
            p *= (alleles >> l ^ alleles >> (l - 1)) & 1 ? r : 1.0 - r;
        }
        return p;
    };
    Priors priors{};
    for (int first = 0; first < 1 << loci; ++first) {
        for (int second = 0; second < 1 << loci; ++second) {
            const auto score = [&](int l) { return (first >> l & 1) + (second >> l & 1) - 1; };
            bool fits = true;
            for (int l = 0; l < loci; ++l) {
                const int m = marker_at[l];
                if (m == 0 || !is_typed(individual, chrom, m)) continue;
                fits &= score(l) == score_at(individual, chrom, m);
            }
            if (!fits) continue;
            // B1 pairs the free gamete with one of all ones, B2 with one of all zeros, and RI0
            // with its own copy, so that its score is -1 or 1. There the second gamete weighs 1 or
            // 0; in SF2 it varies freely with a probability of its own.
            const int fixed = cross == "B1" ? (1 << loci) - 1 : cross == "B2" ? 0 : first;
            priors[score(marker) + 1] +=
                gamete(first) * (cross == "SF2" ? gamete(second) : second == fixed);
        }
    }
    // If no pair of gametes fits, the total is zero and the priors are undefined, so typed markers
    // must hold genotypes that the cross can produce.
    const double total = priors[0] + priors[1] + priors[2];
    for (double& prior : priors) prior /= total;
    return priors;
}

struct Observation {
    double y;
    Priors priors;
    std::vector<double> covariates;
};

// The log likelihood lacks the constant of the normal density, so only differences between fits
// have a meaning. An effect that the fit leaves out has no meaningful value here.
struct Fit {
    double loglik, additive, dominance, variance, normality;
};

// The parameters are ln variance, additive, dominance, mean, and the covariates' coefficients.
Fit maximum_likelihood(const std::vector<Observation>& data, bool additive, bool dominance) {
    // Each call of loglik refills this with the residuals at its own parameters, averaged over the
    // three scores by their posterior probabilities.
    std::vector<double> residuals;
    const auto loglik = [&](const Point& p) {
        double sum = 0.0;
        residuals.clear();
        for (const auto& [y, priors, covariates] : data) {
            double rest = y - p[3];
            for (std::size_t j = 0; j < covariates.size(); ++j) rest -= p[4 + j] * covariates[j];
            double density = 0.0;
            double weighted = 0.0;
            for (const int x : {-1, 0, 1}) {
                // An effect that is switched off is multiplied by zero, so the likelihood ignores
                // its parameter and all hypotheses share one layout of parameters.
                const double e = rest - additive * x * p[1] - dominance * (x == 0) * p[2];
                // The variance enters as exp(p[0]), positive wherever the search goes; the second
                // p[0] supplies the density's division by the standard deviation.
                const double term =
                    priors[x + 1] * std::exp(-0.5 * (e * e / std::exp(p[0]) + p[0]));
                density += term;
                weighted += term * e;
            }
            sum += std::log(density);
            residuals.push_back(weighted / density);
        }
        return sum;
    };
    Point start{0.0, 0.0, 0.0, 10.0};
    start.resize(4 + data[0].covariates.size());
    const Point at = maximise(loglik, start).at;
    // Braced values are evaluated from left to right, so loglik(at) has refilled the residuals at
    // the maximum before their normality is taken. The last point that the search tried need not
    // be the maximum.
    return {loglik(at), at[1], at[2], std::exp(at[0]), moment_statistics(residuals).normality};
}

struct Case {
    const char* cross;
    int model;
    // Every seventh individual lacks the label of sex, which is a covariate in model 6 alone and
    // then has an effect of 3.
    bool lacks_labels = false;
};

// The tested position is 6.01 cM right of marker 2 of chromosome 1. Model 6 has two markers and a
// covariate in its background, model 7 a QTL in the middle of an interval. An individual without
// the covariate's label is left out.
std::vector<Observation> observations(const Case& c, const SimulatedCross& study) {
    std::vector<Observation> data;
    for (const Individual* individual : individuals_with_value(study.individuals, 1)) {
        if (c.model == 6 && individual->other_traits[1] == ".") continue;
        Observation row{individual->traits[1], locus_priors(c.cross, *individual, 1, 2, 0.0601)};
        if (c.model == 6) {
            // These are the markers that the test ranks, 1.4 and 2.2, and 1 for odd numbers, which
            // carry the label f. Another coding of the two labels would change the coefficient and
            // the mean, but not the fit.
            row.covariates = {1.0 * score_at(*individual, 1, 4), 1.0 * score_at(*individual, 2, 2),
                              1.0 * (individual->number % 2)};
        } else if (c.model == 7) {
            const Priors qtl = locus_priors(c.cross, *individual, 2, 2, 0.1);
            // The expected score at the QTL given the markers: the probability of 1 less that of
            // -1. Dominance has no part in it.
            row.covariates = {qtl[2] - qtl[0]};
        }
        data.push_back(row);
    }
    return data;
}

void expect_statistics(const std::vector<double>& row, const std::vector<Observation>& data,
                       bool has_two_effects) {
    std::vector<double> y;
    for (const Observation& observation : data) y.push_back(observation.y);
    // This variance divides by n - 1, the fitted ones by n. Without covariates TR2 therefore
    // exceeds R2 by 1 / n, which is 0.01 for 100 individuals.
    const double total = moment_statistics(y).variance;
    const Fit h0 = maximum_likelihood(data, false, false);
    const auto expect = [&](int s, double value, double tolerance) {
        EXPECT_NEAR(row[field_of(s)], value, tolerance) << "statistic " << s;
    };
    const auto expect_fit = [&](const Fit& fit, int lr, int r2, int tr2, int normality) {
        expect(lr, 2.0 * (fit.loglik - h0.loglik), 1e-5);
        expect(r2, (h0.variance - fit.variance) / total, 2e-4);
        expect(tr2, (total - fit.variance) / total, 2e-4);
        expect(normality, fit.normality, 2e-3);
    };
    const Fit h1 = maximum_likelihood(data, true, false);
    expect(4, h1.additive, 3e-4);
    // With one effect, statistics 2, 3 and 5 are R2, TR2 and normality, 10 and 13 both hold the
    // variance of the fit, and the remaining ones must be exactly zero.
    if (!has_two_effects) {
        expect_fit(h1, 1, 2, 3, 5);
        for (const int s : {10, 13}) expect(s, h1.variance, 2e-4);
        for (const int s : {6, 7, 8, 9, 11, 12, 14, 15, 16, 17, 18}) expect(s, 0.0, 0.0);
        return;
    }
    const Fit h2 = maximum_likelihood(data, false, true);
    const Fit h3 = maximum_likelihood(data, true, true);
    expect_fit(h1, 8, 10, 13, 16);
    expect_fit(h2, 9, 11, 14, 17);
    expect_fit(h3, 1, 12, 15, 18);
    expect(2, 2.0 * (h3.loglik - h1.loglik), 1e-5);
    expect(3, 2.0 * (h3.loglik - h2.loglik), 1e-5);
    expect(5, h3.additive, 3e-4);
    expect(6, h2.dominance, 3e-4);
    expect(7, h3.dominance, 3e-4);
}

using Fitting = InScratchFolder;

TEST_F(Fitting, GivesTheMaximumOfTheLikelihood) {
    const Case cases[] = {{"B1", 3},  {"B1", 6},       {"B1", 7},       {"B2", 3},
                          {"RI0", 3}, {"RI0", 6},      {"SF2", 3},      {"SF2", 6},
                          {"SF2", 7}, {"B1", 3, true}, {"B1", 6, true}, {"SF2", 6, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(
            formatted("%s, model %d, labels lacking %d", c.cross, c.model, c.lacks_labels));
        SimulatedCross study =
            simulate_cross({.cross = c.cross,
                            .markers = 4,
                            .spacing = 100.0 * spacing,
                            .qtls = {{1, 27.0, {0.8}, {-0.4}}, {2, 28.0, {0.9}}}});
        study.individuals[7].traits[1] = missing_trait;
        std::vector<std::string> labels;
        // Fourteen labels span whole periods of both patterns, the odd and even numbers and every
        // seventh.
        for (int i = 1; i <= 14; ++i) {
            labels.push_back(c.lacks_labels && i % 7 == 0 ? "." : i % 2 ? "f" : "m");
        }
        // The plus sign makes the category a covariate; without it, lacking labels must leave the
        // fit alone.
        add_category(study, c.model == 6 ? "+sex" : "sex", labels);
        const double sex_effect = c.lacks_labels && c.model == 6 ? 3.0 : 0.0;
        for (Individual& individual : study.individuals) {
            individual.traits[1] += sex_effect * (individual.number % 2);
        }
        // Genotypes that the cross cannot produce are missing to the fits.
        write_study(with_impossible_genotypes(
            study, {{3, 1, 2}, {5, 1, 3}, {9, 1, 2}, {9, 1, 3}, {11, 1, 1}}));
        write_ranks({"1 4 1", "2 2 2"});
        write_one_qtl_per_trait({formatted("2 2 %.9f %.9f", haldane(0.1), haldane(0.1))});

        // Steps of 6 cM put four positions into each of the three 20 cM intervals, at 0.01, 6.01,
        // 12.01 and 18.01 cM from the marker. Row 5 is the second position after marker 2, at 20 +
        // 6.01 cM.
        const Table rows = scan_rows(formatted("-M %d -c 1 -d 6", c.model));
        ASSERT_EQ(rows.size(), 12U);
        ASSERT_EQ(rows[5][2], 0.2601);
        expect_statistics(rows[5], observations(c, study), study.cross.Thecross == "SF2");
    }
}

// The trait has two QTL in one interval, 5 and 15 cM right of marker 2 of chromosome 2: each is a
// cofactor of its own.
TEST_F(Fitting, TakesEachOfTwoQtlThatShareAnInterval) {
    for (const char* cross : {"B1", "SF2"}) {
        SCOPED_TRACE(cross);
        const SimulatedCross study =
            simulate_cross({.cross = cross,
                            .markers = 4,
                            .spacing = 100.0 * spacing,
                            .qtls = {{1, 27.0, {0.8}, {-0.4}}, {2, 25.0, {0.9}}}});
        write_study(study);
        // A QTL line gives the recombination with the left and then the right marker, so the two
        // lines mirror each other: 5 and 15 cM, then 15 and 5.
        write_file("vintara.sdn",
                   formatted("-start model\n-t 1\n-k 2 -number 1\n-l 1 2 2 %.9f %.9f 1 0\n"
                             "-l 2 2 2 %.9f %.9f 1 0\n-end model\n",
                             haldane(0.05), haldane(0.15), haldane(0.15), haldane(0.05)));

        const Table rows = scan_rows("-M 7 -c 1 -d 6");
        ASSERT_EQ(rows.size(), 12U);
        ASSERT_EQ(rows[5][2], 0.2601);
        std::vector<Observation> data;
        for (const Individual* individual : individuals_with_value(study.individuals, 1)) {
            Observation row{individual->traits[1], locus_priors(cross, *individual, 1, 2, 0.0601)};
            for (const double offset : {0.05, 0.15}) {
                const Priors qtl = locus_priors(cross, *individual, 2, 2, offset);
                row.covariates.push_back(qtl[2] - qtl[0]);
            }
            data.push_back(row);
        }
        expect_statistics(rows[5], data, std::string(cross) == "SF2");
    }
}

TEST_F(Fitting, DoesNotDependOnTheUnitOrTheOriginOfTheTrait) {
    const SimulatedCross study =
        simulate_cross({.cross = "SF2", .qtls = {{1, 15.0, {0.7}, {0.5}}}});
    write_study(study);
    const Table plain = scan_rows("-c 1 -d 10");
    // Values near 1e100 have squares near 1e200, which a double still holds. At an origin of 1e8
    // the squares are near 1e16, where doubles lie about 2 apart, so sums of raw squares would
    // lose the trait's own variation.
    for (const auto& [unit, origin] : {std::pair(1e100, 0.0), std::pair(1.0, 1e8)}) {
        SimulatedCross changed = study;
        for (Individual& individual : changed.individuals) {
            individual.traits[1] = origin + unit * individual.traits[1];
        }
        write_study(changed);
        const Table rows = scan_rows("-c 1 -d 10");
        ASSERT_EQ(rows.size(), plain.size());
        for (std::size_t k = 0; k < rows.size(); ++k) {
            using namespace two_effects;
            for (const int s : {h0_h3, h3_r2, h3_normality}) {
                EXPECT_NEAR(rows[k][field_of(s)], plain[k][field_of(s)], 1e-3) << unit;
            }
            EXPECT_NEAR(rows[k][field_of(h3_a)] / unit, plain[k][field_of(h3_a)], 1e-4);
        }
    }
}

// At the marker the classes are as good as known, and the fit is a comparison of two means.
TEST_F(Fitting, HoldsForAQtlOfAThousandStandardDeviations) {
    const SimulatedCross study = simulate_cross({.qtls = {{1, 10.0, {1000.0}}}});
    write_study(study);
    std::array<std::vector<double>, 3> values;  // of Qq, of QQ, of all
    for (const Individual& individual : study.individuals) {
        // The scores of this backcross are 0 and 1, so they serve as the index.
        values[score_at(individual, 1, 2)].push_back(individual.traits[1]);
        values[2].push_back(individual.traits[1]);
    }
    const auto squares = [&](int k) {
        return moment_statistics(values[k]).variance * (values[k].size() - 1.0);
    };
    const Table rows = scan_rows("-c 1 -d 10");
    ASSERT_EQ(rows.size(), 4U);
    // With n = 100 and known classes the ratio is n ln(S / (S0 + S1)), from the squares around the
    // common mean and around the class means. Row 1 lies 0.01 cM right of marker 2, the place of
    // the QTL.
    EXPECT_NEAR(rows[1][field_of(1)], 100.0 * std::log(squares(2) / (squares(0) + squares(1))),
                0.1);
    EXPECT_NEAR(rows[1][field_of(4)],
                moment_statistics(values[1]).mean - moment_statistics(values[0]).mean, 1e-3);
}

TEST_F(Fitting, FailsWhereTheTraitAllowsNoFit) {
    using TraitOf = double (*)(const Individual&);
    // In turn: a constant, whose variance rounding can leave just above zero because 0.1 has no
    // exact binary form; no values at all; values whose squares overflow a double; and a trait
    // fixed by marker 1, where the residual variance can shrink to zero and the likelihood has no
    // maximum.
    const TraitOf traits[] = {
        [](const Individual&) { return 0.1; },
        [](const Individual&) { return missing_trait; },
        [](const Individual& individual) { return 1e200 * individual.traits[1]; },
        [](const Individual& individual) { return 1.0 * score_at(individual, 1, 1); },
    };
    for (const auto& [cross, effect] : {std::pair("B2", -666.0), {"RI0", 333.0}, {"SF2", 666.0}}) {
        // Taken by reference, since the index in the trace is computed from the element's address.
        for (const TraitOf& trait : traits) {
            SCOPED_TRACE(formatted("%s, trait %td", cross, &trait - traits));
            SimulatedCross study =
                simulate_cross({.cross = cross, .individuals = 30, .markers = 2});
            for (Individual& individual : study.individuals) {
                individual.traits[1] = trait(individual);
            }
            write_study(study);
            const Table rows = scan_rows("-d 10");
            ASSERT_EQ(rows.size(), 2U);
            EXPECT_EQ(rows[0][field_of(main_test)], failed_ratio);
            EXPECT_EQ(rows[0][field_of(4)], effect);
        }
    }
}

}  // namespace
}  // namespace vintara::test
