/*
 * Calls the search, test and refinement steps of multiple interval mapping directly on simulated
 * crosses, without starting a program. Each test loads a study, which yields the working data with
 * their parameters, builds a model by hand or by search, and lets the steps change that model in
 * place. Thresholds, limits and step widths are set in the parameters between calls and stay in
 * force until they are set again. Results are compared as a string of terms such as 1A 2A 1x2AD,
 * as positions in centimorgans, or as effects.
 */
#include <algorithm>
#include <cmath>

#include "fixture.h"
#include "multiple_interval/drop_tests.h"
#include "multiple_interval/epistasis.h"
#include "multiple_interval/qtl_search.h"
#include "multiple_interval/refinement.h"

namespace vintara::test {
namespace {

using MimSearch = MimTest;
using enum TermType;

// Each entry gives chromosome, position, additive effect and, where present, dominance. The second
// QTL has none, so a dominance term for it is there only to be dropped or to go with an
// interaction.
const std::vector<PlantedQtl> planted{{1, 14, {1.6}, {1.2}}, {3, 26, {-1.0}}};

// An F2 in which the additive effect of the first QTL depends on the heterozygosity of the second.
SimulatedCross interacting_f2(double unit = 1.0) {
    // The factor is 0.5 for a heterozygote at the second QTL, whose score is 0, and -0.5 for a
    // homozygote, which makes an AD term with an effect of 1.5. The unit multiplies the trait
    // last, so that it scales the interaction and the noise alike.
    SimulatedCross study =
        simulate_cross({.cross = "SF2", .individuals = 200, .chromosomes = 3, .qtls = planted});
    for (Individual& individual : study.individuals) {
        individual.traits[1] += 1.5 * score(individual, 1) * (score(individual, 2) ? -0.5 : 0.5);
        individual.traits[1] *= unit;
    }
    return study;
}

// The table is computed anew after every drop, since the loss of one term changes the worth of the
// others. The loop ends when no term is dropped.
void drop_all_that_fail(MimModel& model, Confirmation kind, MimWork& work) {
    while (drop_weakest_term(model, test_terms_table(model, kind, work), work.params)) continue;
}

// In the small unit every criterion is negative.
TEST_F(MimSearch, RecoversPlantedQtlAndTheirInteractionInAnyUnit) {
    std::vector<double> gains;
    for (const double unit : {1.0, 1e-4}) {
        MimWork& work = load(interacting_f2(unit));
        MimModel model;
        search_more_qtl(model, QtlSearch::with_dominance, work);
        forward_epistasis_search(model, work);
        fit_model(model, work);

        ASSERT_EQ(terms_of(model), "1A 1D 2A 2D 1x2AD");
        for (int l = 0; l < 2; ++l) {
            EXPECT_EQ(model.qtls[l].record.chrom, planted[l].chrom);
            EXPECT_NEAR(position_of(model.qtls[l]), planted[l].centimorgans, 4.1);
        }
        const double effects[] = {1.6, 1.2, -1.0, 0.0, 1.5};
        for (int u = 0; u < 5; ++u) EXPECT_NEAR(model.terms[u].effect / unit, effects[u], 0.35);
        gains.insert(gains.end(), {model.qtls[1].lod, model.terms[4].delta_ic});
    }
    // A change of unit shifts -2 ln L by the same amount for every model, here by 200 ln(1e-8),
    // about -3684, and so cancels in every gain. Entries 0 and 1 are from the first unit, 2 and 3
    // from the second.
    EXPECT_NEAR(gains[0], gains[2], 1e-3);
    EXPECT_NEAR(gains[1], gains[3], 1e-3);
}

TEST_F(MimSearch, AQtlEntersOnlyWhenItsGainExceedsTheThreshold) {
    MimWork& work = load(simulate_cross({.qtls = {{2, 20, {2.0}}}}));
    MimModel model;
    const Profile profile = search_new_qtl(model, QtlSearch::with_dominance, work).value();
    ASSERT_EQ(terms_of(model), "1A");
    EXPECT_EQ(profile.points.size(), 40u);
    // The factor 2 ln 10 turns a LOD score back into the scale of the criterion, on which the
    // threshold is set.
    const double gain = model.qtls[0].lod * 2.0 * std::log(10.0);
    for (const double margin : {-0.01, 0.01}) {
        work.params.lodmim = gain + margin;
        MimModel fresh;
        search_new_qtl(fresh, QtlSearch::with_dominance, work);
        EXPECT_EQ(fresh.qtls.size(), margin < 0.0 ? 1u : 0u);
    }
    // The model now holds a QTL, and the scan visits five points fewer than the first one.
    EXPECT_EQ(search_new_qtl(model, QtlSearch::with_dominance, work)->points.size(), 35u);
    // With the limit already reached there is no scan at all, and the result is empty instead of a
    // profile without points.
    work.params.maxqtl = 1;
    EXPECT_FALSE(search_new_qtl(model, QtlSearch::with_dominance, work));
}

TEST_F(MimSearch, AFalseQtlIsDroppedAndLaterStepsCopeWithTheGapInTheNumbers) {
    MimWork& work = load(interacting_f2());
    // The false QTL gets number 1 and the true one number 2. After the drop number 1 stays unused:
    // the next QTL becomes 3, and terms go on naming QTL by number, not by their place in the
    // list.
    MimModel model = model_at({{2, 20}, planted[0]});
    model.terms.insert(model.terms.begin() + 1, {D, 1});
    drop_all_that_fail(model, Confirmation::qtl, work);
    ASSERT_EQ(terms_of(model), "2A");

    search_more_qtl(model, QtlSearch::additive_only, work);
    ASSERT_EQ(terms_of(model), "2A 3A");
    search_more_qtl(model, QtlSearch::dominance_only, work);
    EXPECT_EQ(terms_of(model), "2D 2A 3A");
}

TEST_F(MimSearch, ConfirmationRemovesOnlyTermsOfItsKind) {
    MimWork& work = load(interacting_f2());
    // The third QTL is false, and so are 2D and the AA term between 2 and 3. Each confirmation may
    // remove the false term of its own kind only.
    MimModel full = model_at({planted[0], planted[1], {2, 20}});
    full.terms.insert(full.terms.end(), {{D, 1}, {D, 2}, {AD, 1, 2}, {AA, 2, 3}});
    const auto remaining = [&](Confirmation kind, double threshold) {
        MimModel model = full;
        work.params.lodmim = threshold;
        drop_all_that_fail(model, kind, work);
        return terms_of(model);
    };
    EXPECT_EQ(remaining(Confirmation::dominance, 0.0), "1A 2A 3A 1D 1x2AD 2x3AA");
    EXPECT_EQ(remaining(Confirmation::epistasis, 0.0), "1A 2A 3A 1D 2D 1x2AD");
    EXPECT_EQ(remaining(Confirmation::epistasis, 1e4), "1A 2A 3A 1D 2D");
    for (const double threshold : {-1.0, 0.0, 1e4}) {
        // All three QTL take part in an interaction here, and none is dropped even at a threshold
        // of 1e4.
        EXPECT_EQ(remaining(Confirmation::qtl, threshold), terms_of(full));
    }
}

TEST_F(MimSearch, BackwardEliminationKeepsTheTrueInteractionWithinItsBounds) {
    MimWork& work = load(interacting_f2());
    MimModel model = model_at(planted);
    model.terms.push_back({D, 1});
    EXPECT_EQ(backward_epistasis_elimination(model, EpistasisSearch::backward, work),
              Elimination::done);
    // The term 2x1DA joins the heterozygosity of QTL 2 to the additive score of QTL 1, which is
    // the simulated interaction with its QTL in the other order.
    EXPECT_EQ(terms_of(model), "1A 2A 1D 2x1DA");
    EXPECT_EQ(backward_epistasis_elimination(model, EpistasisSearch::backward, work),
              Elimination::has_epistasis_already);

    // 25 individuals support 10 terms: four QTL and their six pairs, and no more.
    MimWork& small = load(simulate_cross({.individuals = 25, .chromosomes = 5}));
    const auto outcome = [&](int count, EpistasisSearch kind) {
        std::vector<PlantedQtl> places;
        for (int c = 1; c <= count; ++c) places.push_back({c, 10.0});
        MimModel additive = model_at(places);
        return backward_epistasis_elimination(additive, kind, small);
    };
    EXPECT_EQ(outcome(4, EpistasisSearch::backward), Elimination::done);
    // Five QTL have ten pairs, which makes 15 terms and exceeds the 10 allowed; the unlimited kind
    // goes ahead regardless.
    EXPECT_EQ(outcome(5, EpistasisSearch::backward), Elimination::too_many_terms);
    EXPECT_EQ(outcome(5, EpistasisSearch::unlimited_backward), Elimination::done);
}

// Without a penalty every further term is a gain, even a second copy of one that is not quite
// fitted.
TEST_F(MimSearch, ForwardSearchAddsNoTermTwiceAndKeepsToItsLimit) {
    MimWork& work = load(interacting_f2());
    work.params.ic = criterion::no_penalty;
    MimModel start = model_at(planted);
    // The true interaction is entered with its QTL in reverse order, so the search must recognise
    // its AD form for 1 and 2 as the same term.
    start.terms.push_back({DA, 2, 1});
    // Two QTL of an F2 have four interactions, AA, AD, DA and DD. One is there at the start, so a
    // limit of 1 adds none, 3 adds two, and 26 stops at four for want of further terms.
    for (const auto& [limit, expected] : {std::pair(1, 1), {3, 3}, {26, 4}}) {
        MimModel model = start;
        work.params.maxepis = limit;
        forward_epistasis_search(model, work);
        EXPECT_EQ(count_epistatic_terms(model), expected) << terms_of(model);
    }
    EXPECT_EQ(log_so_far(),
              "\n\n WARNING: Readusting maximum epistatic interactions from  26 to 25 \n");
}

TEST_F(MimSearch, RefinementWithinAnIntervalMovesOnlyAQtlThatIsWorthHaving) {
    MimWork& work =
        load(simulate_cross({.individuals = 300, .spacing = 30.0, .qtls = {{1, 50, {4.0}}}}));
    // Markers lie 30 cM apart, so the first QTL shares the interval from 30 to 60 with the
    // simulated one at 50. Nothing was simulated on chromosome 2, so the second must stay at 33
    // exactly.
    MimModel model = model_at({{1, 32}, {2, 33}});
    model.terms.push_back({AA, 1, 2});
    refine_positions_within_intervals(model, work);
    EXPECT_NEAR(position_of(model.qtls[0]), 50.0, 4.1);
    EXPECT_NEAR(position_of(model.qtls[1]), 33.0, 1e-9);
}

// A fine walk puts the QTL at its best place on the fine grid; a coarse walk after it, whose
// grid misses that place, must not move it, as no place of the coarse grid is better. The
// criterion is taken from a maximiser that knows nothing of EM.
TEST_F(MimSearch, RefinementNeverRaisesTheCriterionOfTheModelThatItRefines) {
    MimWork& work =
        load(simulate_cross({.individuals = 300, .spacing = 30.0, .qtls = {{1, 50, {1.0}}}}));
    const auto exact_criterion = [&](const MimModel& model) {
        MultilocusGenotypes rows;
        list_model_genotypes(model, work, rows);
        // The likelihood is maximised at the fixed position over the remaining parameters, so the
        // comparison does not depend on how far the fit inside the refinement has converged.
        const Maximum best = maximise(
            [&](const Point& p) {
                return mixture_likelihood(rows, work.trait.y, {0.5, -0.5, 0}, p);
            },
            {10.0, 0.0, 0.0});
        return information_criterion(best.value, 1, sample_count(work), work.params.ic);
    };
    work.params.walk = 0.5;
    MimModel fine = model_at({{1, 40}});
    refine_positions_within_intervals(fine, work);
    for (const double walk : {7.0, 1.5, 0.5}) {
        SCOPED_TRACE(walk);
        work.params.walk = walk;
        MimModel model = fine;
        refine_positions_within_intervals(model, work);
        EXPECT_EQ(position_of(model.qtls[0]), position_of(fine.qtls[0]));
        EXPECT_LE(exact_criterion(model), exact_criterion(fine) + 1e-6);
    }
}

TEST_F(MimSearch, AQtlMovesToTheBestPositionOfAFreeAdjacentInterval) {
    MimWork& work =
        load(simulate_cross({.individuals = 300, .spacing = 30.0, .qtls = {{1, 50, {4.0}}}}));
    const auto refined = [&](const std::vector<PlantedQtl>& places) {
        MimModel model = model_at(places);
        refine_positions_adjacent_intervals(model, work);
        return position_of(model.qtls[0]);
    };
    // The intervals beside the one that holds 50 are entered from either side. A start at 49.5
    // stays, since only neighbouring intervals are tried, and one at 5 stays when a second QTL at
    // 31 occupies the neighbour.
    EXPECT_NEAR(refined({{1, 5}}), 50.0, 4.1);
    EXPECT_NEAR(refined({{1, 70}}), 50.0, 4.1);
    EXPECT_NEAR(refined({{1, 49.5}}), 49.5, 1e-9);
    EXPECT_NEAR(refined({{1, 5}, {1, 31}}), 5.0, 1e-9);
}

// A model file may give 0.5 for the fraction to a chromosome's end.
TEST_F(MimSearch, AQtlInAFlankingStretchStaysOnTheMap) {
    SimulatedCross study = simulate_cross({.qtls = {{1, 0, {3.0}}, {2, 40, {3.0}}}});
    study.map.tail = 10.0;
    // The stretches before the first and after the fifth marker become as long as the first
    // interval. Positions count from the end of the chromosome, so the simulated places 0 and 40
    // now lie at 10 and 50.
    for (Array<double>& fractions : study.map.intervals) fractions[0] = fractions[5] = fractions[1];
    MimWork& work = load(study);
    MimModel model = model_at({{1, 1}, {2, 59}});
    // A fraction of 0.5 stands for an infinite distance, so the refinement has to take the length
    // of the stretch from the map to keep both QTL on it.
    model.qtls[0].record.r_left = model.qtls[1].record.r_right = 0.5;
    refine_positions_within_intervals(model, work);
    EXPECT_NEAR(position_of(model.qtls[0]), 8.0, 2.1);
    EXPECT_NEAR(position_of(model.qtls[1]), 50.0, 2.1);
}

}  // namespace
}  // namespace vintara::test
