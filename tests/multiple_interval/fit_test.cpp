/*
 * Fits multiple-interval models to simulated crosses and holds the results against answers found
 * another way: a full enumeration of genotypes, a general maximiser, least squares, or the effects
 * planted in the simulation. A test simulates a study, may edit its markers or traits, and hands
 * it to load, which returns the work record. model_at reads the loaded study and so has to come
 * after load; fit_model then puts its estimates into the model and the details of the fit into
 * work.last_fit. Other tests cover data that strain the fit, such as untyped individuals, an
 * outlier or a variance of zero.
 */
#include "multiple_interval/fit.h"

#include <cmath>
#include <numbers>

#include "fixture.h"
#include "genetics/model_file.h"
#include "multiple_interval/estimates.h"
#include "numeric/qr.h"
#include "support/maximise.h"

namespace vintara::test {
namespace {

using MimFit = MimTest;

// The weight of the genotype at QTL l among the rows of individual j; both count from 0.
double share_of(const MultilocusGenotypes& rows, int j, int l, Genotype genotype) {
    double share = 0.0;
    // The rows of individual j run from first_row[j] up to, but not including, first_row[j + 1].
    for (std::size_t r = rows.first_row[j]; r < rows.first_row[j + 1]; ++r) {
        if (genotype_at(rows.codes[r], l) == genotype) share += rows.priors[r];
    }
    return share;
}

// The same record lists one model after another, as in a search: the last QTL moves, and then
// the first, so that what is kept of the other QTL must follow.
TEST_F(MimFit, ListsTheGenotypesThatAFullEnumerationKeeps) {
    MimWork& work = load(simulate_cross(
        {.cross = "SF2", .individuals = 30, .spacing = 25.0, .missing_markers = 0.3}));
    MultilocusGenotypes rows;
    const std::vector<PlantedQtl> models[] = {{{1, 10}, {2, 60}, {1, 85}, {2, 3}, {1, 40}},
                                              {{1, 10}, {2, 60}, {1, 85}, {2, 3}, {2, 30}},
                                              {{1, 55}, {2, 60}, {1, 85}, {2, 3}, {2, 30}}};
    for (const std::vector<PlantedQtl>& model : models) {
        list_model_genotypes(model_at(model), work, rows);

        for (std::size_t j = 0; j < work.sample.size(); ++j) {
            std::size_t r = rows.first_row[j];
            // The 243 = 3^5 genotypes are taken as numbers in base 3, with the first QTL as the
            // leading digit and 0, 1, 2 for qq, Qq, QQ. So g = 5, or 00012, is qq at three QTL,
            // then Qq, then QQ. The rows must come in this same order, because r only steps
            // forward.
            for (int g = 0; g < 243; ++g) {
                std::vector<std::uint8_t> codes;
                double product = 1.0;
                for (int l = 0, weight = 81; l < 5; ++l, weight /= 3) {
                    codes.push_back(std::array{qq, Qq, QQ}[g / weight % 3]);
                    // The QTL count as independent given the markers, so the prior of a row is the
                    // product of one factor per QTL, looked up by the individual's pattern of
                    // flanking markers.
                    product *= work.loci[l].by_pattern[work.loci[l].flanks.pattern_of[j]][codes[l]];
                }
                // Rows at or below this cutoff are not listed, and r must not advance for them.
                if (product <= 0.001) continue;
                ASSERT_LT(r, rows.first_row[j + 1]);
                for (int l = 0; l < 5; ++l) EXPECT_EQ(genotype_at(rows.codes[r], l), codes[l]);
                // The listed priors are scaled up to make good the dropped rows; multiplying by
                // the kept share gives back the plain product.
                EXPECT_NEAR(rows.priors[r++] * rows.kept_share[j], product, 1e-15);
            }
            // A row left over here would be one that the enumeration does not keep.
            EXPECT_EQ(r, rows.first_row[j + 1]);
        }
    }
}

// The additive coefficient of each genotype in one cross. A class that the cross cannot produce
// gets 0, as qq does in B1; it has no weight in the mixture.
struct Coefficients {
    const char* cross;
    Vector3 a;  // of QQ, Qq and qq
};

// Genotypes that the cross cannot produce are missing to the fit.
TEST_F(MimFit, ReachesTheMaximumOfTheMixtureLikelihoodInEveryCross) {
    // The second QTL is planted without dominance, yet in a cross that shows dominance the model
    // also fits the interactions that involve it.
    const std::vector<PlantedQtl> qtls{{1, 12, {0.9}, {0.4}}, {2, 45, {-0.6}}};
    for (const auto& [cross, a] : {Coefficients{"B1", {0.5, -0.5, 0}},
                                   {"B2", {0, 0.5, -0.5}},
                                   {"RI0", {1, 0, -1}},
                                   {"SF2", {1, 0, -1}}}) {
        SCOPED_TRACE(cross);
        SimulatedCross study =
            simulate_cross({.cross = cross, .spacing = 30.0, .qtls = qtls, .missing_markers = 0.1});
        const SimulatedCross called =
            with_impossible_genotypes(study, {{2, 1, 1}, {4, 1, 2}, {4, 2, 2}, {7, 2, 3}});
        const auto model_of = [&](const MimWork& work) {
            MimModel model = model_at(qtls);
            using enum TermType;
            // The terms must stand in the order of the effects in mixture_likelihood: a1, a2, aa,
            // d1, ad, da, dd. AD of (2, 1) is the additive effect of QTL 2 with the dominance of
            // QTL 1, which is da there.
            model.terms.push_back({AA, 1, 2});
            if (has_dominance(work.params)) {
                model.terms.insert(model.terms.end(), {{D, 1}, {AD, 1, 2}, {AD, 2, 1}, {DD, 1, 2}});
            }
            return model;
        };

        MimWork& without_calls = load(study);
        MultilocusGenotypes rows;
        list_model_genotypes(model_of(without_calls), without_calls, rows);
        // A copy, because the second load below replaces the work record that this trait belongs
        // to.
        const std::vector<double> y = without_calls.trait.y;
        // One coordinate for the mean, one for the logarithm of the variance and one per term: 5
        // with three terms, 9 with all seven. The search starts from mean 10, variance exp(0) = 1
        // and no effects.
        Point start(2 + model_of(without_calls).terms.size());
        start[0] = 10.0;
        const Maximum best = maximise(
            [&, a = a](const Point& p) { return mixture_likelihood(rows, y, a, p); }, start);

        MimWork& work = load(called);
        MimModel model = model_of(work);
        fit_model(model, work);
        // The likelihood is flat at its maximum, so a small error in the estimates barely changes
        // its value; hence the tighter tolerance here than for the estimates.
        EXPECT_NEAR(work.last_fit->log_likelihood, best.value, 1e-5);
        EXPECT_NEAR(work.last_fit->mean, best.at[0], 2e-3);
        EXPECT_NEAR(work.last_fit->variance, std::exp(best.at[1]), 2e-3);
        for (std::size_t u = 0; u < model.terms.size(); ++u) {
            EXPECT_NEAR(model.terms[u].effect, best.at[2 + u], 3e-3) << "term " << u;
        }

        // At the maximum the posteriors split the variance without a remainder.
        const VarianceComponents components = variance_components(model, work);
        EXPECT_NEAR(components.phenotypic - components.genetic, work.last_fit->variance, 1e-3);
    }
}

TEST_F(MimFit, IsLeastSquaresWhenTheQtlAreTyped) {
    constexpr int n = 80;
    const std::vector<PlantedQtl> qtls{{1, 10, {0.8}, {0.5}}, {2, 20, {-0.5}}};
    const SimulatedCross study = simulate_cross({.cross = "SF2", .individuals = n, .qtls = qtls});
    // Columns come first and both indices count from 1: design[2][j] is the additive score of QTL
    // 1 in individual j.
    Matrix<double> design = alloc_double_matrix(1, 5, 1, n);
    for (const Individual& individual : study.individuals) {
        const double a1 = score(individual, 1);
        const double a2 = score(individual, 2);
        // Dominance is coded 0.5 for the heterozygote and -0.5 for either homozygote, as in
        // mixture_likelihood.
        const double d1 = a1 == 0.0 ? 0.5 : -0.5;
        int column = 0;
        for (const double x : {1.0, a1, a2, d1, d1 * a2}) design[++column][individual.number] = x;
    }
    MimWork& work = load(study);
    const LeastSquaresFit expected = qr_least_squares(design, work.trait.y, 1e-10);
    double squares = 0.0;
    for (const double residual : expected.residuals) squares += residual * residual;
    // Minus twice the log-likelihood of a normal model at its maximum, where the variance is
    // squares / n rather than an unbiased estimate. With squares / n = 1 and n = 80 it is 80 *
    // (ln(2 pi) + 1), about 227.
    const double deviance = n * (std::log(2.0 * std::numbers::pi * squares / n) + 1.0);

    MimModel model = model_at(qtls);
    model.terms.insert(model.terms.end(), {{TermType::D, 1}, {TermType::DA, 1, 2}});
    const double ln_n = std::log(n);
    work.params.ic = 0;
    // Criteria 1 to 6 differ only in the charge per term. Criterion 1 adds 4 * ln 80, about 17.5,
    // for the four terms; the mean and the variance are not charged.
    for (const double penalty : {ln_n, 2.0, 2.0 * std::log(ln_n), 2.0 * ln_n, 3.0 * ln_n, 0.0}) {
        ++work.params.ic;
        EXPECT_NEAR(fit_model(model, work), deviance + 4 * penalty, 1e-5) << work.params.ic;
    }
    for (int u = 0; u < 4; ++u) {
        // Coefficient 1 is the mean, so term 0 pairs with coefficient 2.
        EXPECT_NEAR(model.terms[u].effect, expected.coefficients[u + 2], 1e-8);
    }
    const BreedingValues values = compute_breeding_values(model, work);
    for (int j = 0; j < n; ++j) {
        // Trait minus residual is the fitted value, mean included. The residuals count from 1 and
        // the breeding values from 0.
        EXPECT_NEAR(values.bv_prior[j], work.trait.y[j] - expected.residuals[j + 1], 1e-8);
    }
}

TEST_F(MimFit, OnlyThePosteriorBreedingValueListensToTheTrait) {
    const std::vector<PlantedQtl> qtls{{1, 10, {10.0}}};
    SimulatedCross study = simulate_cross({.qtls = qtls});
    // Without a call on the QTL's chromosome the markers say nothing about individual 1. Its prior
    // value is then the average of the two classes, (10 + 20) / 2 = 15, while an effect of 10 lets
    // the trait show which class it belongs to.
    std::ranges::fill(study.individuals[1].markers[1], stored_code::missing);
    MimWork& work = load(study);
    MimModel model = model_at(qtls);
    fit_model(model, work);
    const BreedingValues values = compute_breeding_values(model, work);
    EXPECT_NEAR(values.bv_prior[0], 15.0, 0.3);
    EXPECT_NEAR(values.bv_posterior[0], 10.0 + 10.0 * score(study.individuals[1], 1), 0.3);
}

TEST_F(MimFit, AnIndividualWithoutAProbableGenotypeGetsASampleOfItsGenotypes) {
    SimulatedCross study = simulate_cross({.cross = "SF2", .individuals = 40, .chromosomes = 19});
    for (Array<int>& codes : study.individuals[2].markers) {
        std::ranges::fill(codes, stored_code::missing);
    }
    // Only chromosome 1 is typed. Each of the other 18 QTL contributes a factor of at most 0.5,
    // and 0.5^18 is about 4e-6, so no genotype passes the cutoff of 0.001.
    std::ranges::fill(study.individuals[2].markers[1], stored_code::AA);
    MimWork& work = load(study);
    std::vector<PlantedQtl> places;
    for (int c = 1; c <= 19; ++c) places.push_back({c, 15.0});
    MimModel model = model_at(places);

    EXPECT_TRUE(std::isfinite(fit_model(model, work)));
    const MultilocusGenotypes& rows = work.last_fit->rows;
    EXPECT_GT(share_of(rows, 1, 0, QQ), 0.98);
    // The sample must still follow the frequencies of an F2, a quarter QQ and half Qq, at the QTL
    // without marker information.
    for (int l = 1; l < 19; ++l) {
        EXPECT_NEAR(share_of(rows, 1, l, QQ), 0.25, 0.02);
        EXPECT_NEAR(share_of(rows, 1, l, Qq), 0.5, 0.02);
    }

    EXPECT_TRUE(contains(log_so_far(),
                         "\n\n WARNING:  19 QTL model priors for individual 2 sum to 0.000000\n"));
}

// Markers 1 and 2 lie at one place, where individuals 1 and 2 are AA and not AA, and have no other
// call on the chromosome: no genotype fits them, and they are as untyped as individuals 3 and 4.
// Each takes the genotypes of its half: a cross to the first parent gives QQ and Qq, one to the
// second Qq and qq, each half of the time.
TEST_F(MimFit, CallsThatNoGenotypeFitsGiveTheFrequenciesOfTheHalf) {
    SimulatedCross study = simulate_cross({.cross = "SF2", .individuals = 40});
    study.cross = parse_cross_type("T(D3)SF2");
    study.map.intervals[1][1] = 0.0;
    for (Individual& individual : study.individuals) {
        // Odd numbers belong to half 1 and even numbers to half 2.
        individual.backcross = 2 - individual.number % 2;
        // Markers at one place must agree, so the others get equal calls. The contradiction for
        // individuals 1 and 2 is set last, since the clearing in between would wipe it out.
        individual.markers[1][2] = individual.markers[1][1];
    }
    for (Individual& individual : study.individuals.slice(1, 4)) {
        std::ranges::fill(individual.markers[1], stored_code::missing);
    }
    for (Individual& individual : study.individuals.slice(1, 2)) {
        individual.markers[1][1] = stored_code::AA;
        individual.markers[1][2] = stored_code::not_AA;
    }
    MimWork& work = load(study);
    MultilocusGenotypes rows;
    list_model_genotypes(model_at({{1, 5}}), work, rows);
    const struct {
        int half;
        Vector3 frequencies;
    } individuals[] = {
        {1, {0.5, 0.5, 0.0}}, {2, {0.0, 0.5, 0.5}}, {1, {0.5, 0.5, 0.0}}, {2, {0.0, 0.5, 0.5}}};
    for (int j = 0; j < 4; ++j) {
        ASSERT_EQ(work.sample[j]->backcross, individuals[j].half);
        for (const Genotype g : {QQ, Qq, qq}) {
            EXPECT_NEAR(share_of(rows, j, 0, g), individuals[j].frequencies[g], 0.02)
                << "half " << individuals[j].half << ", class " << g;
        }
    }
}

TEST_F(MimFit, UntypedIndividualsDoNotShrinkThePlantedEffects) {
    // With 10 loci in a backcross an untyped genotype has prior 0.5^10 = 0.00098, just under the
    // cutoff of 0.001, so none would be kept. With 9 loci in an F2 only the full heterozygote
    // passes, at 0.5^9 = 0.00195; a single homozygous locus halves that. Half of the individuals
    // are untyped, so a poor substitute for their genotypes would show in the estimates.
    for (const auto& [cross, count, dominance] : {std::tuple("B1", 10, 0.0), {"SF2", 9, 0.5}}) {
        std::vector<PlantedQtl> qtls;
        for (int c = 1; c <= count; ++c) qtls.push_back({c, 5.0, {1.0}, {dominance}});
        SimulatedCross study = simulate_cross(
            {.cross = cross, .individuals = 600, .chromosomes = count, .markers = 2, .qtls = qtls});
        for (Individual& one : study.individuals.slice(1, 300)) {
            one.markers = marker_matrix(study.map, stored_code::missing);
        }
        MimWork& work = load(study);
        MimModel model = model_at(qtls);
        for (int l = 1; dominance != 0.0 && l <= count; ++l) {
            model.terms.push_back({TermType::D, l});
        }
        fit_model(model, work);

        double a = 0.0, d = 0.0;
        for (const ModelTerm& term : model.terms) (term.type == TermType::A ? a : d) += term.effect;
        // The average over the loci is compared, since a single estimate scatters more.
        EXPECT_NEAR(a / count, 1.0, 0.1) << cross;
        EXPECT_NEAR(d / count, dominance, 0.1) << cross;
    }
}

TEST_F(MimFit, ForgetsAStartFarFromTheEstimates) {
    const std::vector<PlantedQtl> qtls{{1, 10, {1.0}}, {2, 10, {1.0}}};
    MimWork& work = load(simulate_cross({.qtls = qtls}));
    MimModel near = model_at(qtls), far = near;
    // The estimates must not depend on the effects that a model brings along.
    far.terms[0].effect = 1e30;
    EXPECT_NEAR(fit_model(far, work), fit_model(near, work), 1e-5);
}

// Among 2,000 individuals one outlier lies more than 44 standard deviations out.
TEST_F(MimFit, AnOutlierDoesNotUnderflow) {
    SimulatedCross study = simulate_cross({.individuals = 2000, .chromosomes = 1, .markers = 2});
    // In a sample of n the largest possible deviation is sqrt(n - 1) standard deviations, here
    // sqrt(1999) = 44.7. The normal density there is of the order of exp(-1000), far below the
    // smallest double, so its plain value would be 0.
    study.individuals[7].traits[1] = 1e6;
    MimWork& work = load(study);
    work.params.ic = criterion::no_penalty;
    MimModel none;
    MimModel model = model_at({{1, 5}});
    // Without a penalty the criteria differ only by the gain in likelihood from one meaningless
    // effect, which is small if both fits survive the outlier.
    EXPECT_NEAR(fit_model(model, work), fit_model(none, work), 3.0);
}

TEST_F(MimFit, AnExactFitIsEstimatedButIsNoCandidate) {
    const std::vector<PlantedQtl> qtls{{1, 10, {2.0}}};
    MimWork& work = load(simulate_cross({.qtls = qtls, .noise = 0.0}));
    MimModel model = model_at(qtls);
    model.terms[0].effect = 0.25;
    // With no noise the residual variance goes to 0 and the likelihood has no bound, so such a fit
    // may not win a search. The candidate must also keep the effect it came with, whereas
    // fit_model below replaces it.
    EXPECT_EQ(fit_candidate(model, work), failed_criterion);
    EXPECT_EQ(model.terms[0].effect, 0.25);
    EXPECT_TRUE(std::isfinite(fit_model(model, work)));
    EXPECT_NEAR(model.terms[0].effect, 2.0, 1e-9);
}

TEST_F(MimFit, AnEffectThatNoIndividualShowsStays) {
    SimulatedCross study = simulate_cross({.cross = "SF2"});
    // The QTL sits on this marker, so everyone is Qq, whose additive coefficient in an F2 is 0.
    // The data then say nothing about the effect, and its divisor is 0.
    for (Individual& individual : study.individuals) individual.markers[1][2] = stored_code::Aa;
    MimWork& work = load(study);
    MimModel model = model_at({{1, 10}});
    model.terms[0].effect = 0.25;
    EXPECT_TRUE(std::isfinite(fit_model(model, work)));
    EXPECT_EQ(model.terms[0].effect, 0.25);
    EXPECT_TRUE(contains(log_so_far(), "WARNING: ijDsum is zero in M step"));
}

TEST_F(MimFit, AnInputModelGivesTheTermsThatTheCrossCanShow) {
    write_file("in.qtl", model_text({"1 1 0 0.1 0 0.5", "1 2 0 0.1 1 0", "2 1 0 0.1 1 0.5"},
                                    {"1 2 AA 1", "1 2 AD 2", "2 3 DD 3", "3 1 AD 4", "1 2 DD 5"}));
    const QtlModel input = read_qtl_model("in.qtl");
    for (const char* cross : {"SF2", "T(D3)SF2"}) {
        // QTL 1 keeps its A term although its additive effect is 0, while QTL 2 gets no D term for
        // a dominance of 0. "3 1 AD" is turned round into 1x3DA, and AA terms follow the other
        // interactions.
        EXPECT_EQ(terms_of(build_term_list(input, 1, parse_cross_type(cross))),
                  "1A 1D 2A 3A 3D 1x2DD 1x2AD 1x3DA 2x3DD 1x2AA");
    }
    // Recombinant inbred lines have no heterozygotes, so only A and AA terms remain.
    EXPECT_EQ(terms_of(build_term_list(input, 1, parse_cross_type("RI1"))), "1A 2A 3A 1x2AA");
}

}  // namespace
}  // namespace vintara::test
