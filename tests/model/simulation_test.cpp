/*
 * Checks how random QTL models are drawn, both by calling the simulation directly and by running
 * Drovik and reading the model file it writes. The fixture writes a map of three chromosomes for
 * the program and seeds the random streams of the test process, so the statistical bounds are met
 * or missed alike in each run. Drovik has a process and streams of its own; the test that follows
 * its draws therefore seeds again and repeats them in order. The other tests look at shares,
 * distances and counts, which hold for any order of draws.
 */
#include "model/simulation.h"

#include <algorithm>
#include <cmath>
#include <set>

#include "genetics/model_file.h"
#include "numeric/random.h"
#include "numeric/statistics.h"
#include "support/files.h"
#include "support/programs.h"
#include "support/simulated_cross.h"

namespace vintara::test {
namespace {

// Turns a distance into a recombination fraction: 0 gives 0, 0.1 M gives about 0.0906, and long
// distances approach 0.5, which means unlinked.
double haldane(double morgans) {
    return 0.5 * (1.0 - std::exp(-2.0 * morgans));
}

// One chromosome. The lengths, in Morgans, run from the left flanking stretch to the right one.
GeneticMap map_of(const std::vector<double>& lengths) {
    // Both flanking stretches are among the lengths, so there is one marker fewer: five lengths
    // make four markers and the intervals 0 to 4. At least one length is needed, as the first also
    // gives the tail, in centimorgans.
    GeneticMap map = create_map_record({static_cast<int>(lengths.size()) - 1});
    for (int m = 0; m < std::ssize(lengths); ++m) map.intervals[1][m] = haldane(lengths[m]);
    map.tail = 100.0 * lengths.front();
    return map;
}

class Simulation : public InScratchFolder {
protected:
    Simulation() {
        write_study(study);
        seed_random_streams(11);
    }

    // Only the map is used here, so one individual will do.
    const SimulatedCross study =
        simulate_cross({.individuals = 1, .chromosomes = 3, .markers = 11});
};

TEST_F(Simulation, EffectsHaveTheMomentsOfTheirDistributions) {
    const auto additive = [](double beta, AdditiveKind kind) {
        // The parameters are captured by value, as the returned function outlives this call.
        return [=] { return draw_additive_effect(beta, kind); };
    };
    const auto dominance = [](double beta1, double beta2) {
        return [=] { return draw_dominance_effect(beta1, beta2, DominanceKind::random); };
    };
    // The moments follow from the distributions. A dominance effect is 2x / (x + y) - 1 for gamma
    // deviates x and y, so shapes 2 and 6 give the mean 2 * 2 / 8 - 1 = -0.5. With shapes of 1e308
    // the plain sum x + y would exceed the largest double.
    const struct {
        std::function<double()> draw;
        double mean, variance;
    } cases[] = {
        {additive(-20, AdditiveKind::constant), 0.25, 0.0},
        {additive(-5, AdditiveKind::half_normal), 0.25 * std::sqrt(2 / M_PI), (1 - 2 / M_PI) / 16},
        {additive(2, AdditiveKind::gamma), 2.0 / 4, 2.0 / 16},
        {additive(0.2, AdditiveKind::gamma), 0.2 / 4, 0.2 / 16},
        {additive(1.2e-15, AdditiveKind::gamma), 0.0, 0.0},
        {dominance(2, 6), -0.5, 0.75 / 9},
        {dominance(0.003, 0.001), 0.5, 0.75 / 1.004},  // both gamma deviates often underflow
        {dominance(1e308, 1e308), 0.0, 0.0},
    };
    constexpr int n = 40000;
    for (const auto& [draw, mean, variance] : cases) {
        std::vector<double> effects(n);
        std::ranges::generate(effects, draw);
        const Moments moments = moment_statistics(effects);
        // Four standard errors are allowed: for a variance of 0.125 that is about 0.007. A
        // variance of 0 allows no deviation at all.
        EXPECT_NEAR(moments.mean, mean, 4.0 * std::sqrt(variance / n));
        EXPECT_NEAR(moments.variance, variance, 0.08 * variance) << mean;
    }
}

TEST_F(Simulation, ASeedGivesItsDrawsInAFixedOrder) {
    ASSERT_TRUE(succeeds("Drovik -s 2024 -t 2 -q 5 -b 1.5 -d 4 -1 3 -2 0.5 -E 0.5"));
    const QtlModel model = read_qtl_model("vintara.qtl");

    seed_random_streams(2024);
    const auto random_effect = [] {
        // The first deviate is stored so that it is drawn before the second.
        const double x = gamgbh(3.0);
        return 2.0 * x / (x + gamgbh(0.5)) - 1.0;
    };
    // The counts of all traits are drawn before the first QTL. A deviate of 0.5 gives floor(2.5) +
    // 1 = 3.
    for (const int k : model.qtl_per_trait) EXPECT_EQ(k, std::floor(5 * uniform_deviate()) + 1);
    int interactions = 0;
    for (const int t : {1, 2}) {
        const std::span<const QtlRecord> qtls = qtls_of_trait(model, t);
        for (const QtlRecord& qtl : qtls) {
            const double morgans = 3.0 * uniform_deviate();
            // The deviate is drawn for each QTL to stay in step, but spans the full 3 M only for
            // the first one; later QTL have fewer intervals to choose from.
            if (&qtl == &qtls.front()) {
                // Intervals are 0.1 M long, ten to a chromosome: 1.234 M is number 12 from 0,
                // which is chromosome 2, marker 3.
                EXPECT_EQ(10 * (qtl.chrom - 1) + qtl.marker - 1, std::floor(morgans / 0.1));
                EXPECT_NEAR(qtl.r_left, haldane(std::fmod(morgans, 0.1)), 1e-4);
                EXPECT_NEAR(qtl.r_right, haldane(0.1 - std::fmod(morgans, 0.1)), 1e-4);
            }
            EXPECT_NEAR(qtl.additive, 0.25 * gamgbh(1.5), 1e-4);
            EXPECT_NEAR(qtl.dominance, random_effect(), 1e-4);
        }
        for (int l = 1; l <= std::ssize(qtls); ++l) {
            for (int m = l + 1; m <= std::ssize(qtls); ++m) {
                for (const char* type : {"AA", "AD", "DA", "DD"}) {
                    // The effect is drawn only if the interaction exists; drawing it regardless
                    // would shift all later values.
                    const double effect = uniform_deviate() < 0.5 ? random_effect() : 0.0;
                    interactions += effect != 0.0;
                    EXPECT_NEAR(epistatic_effect(model, t, l, m, *parse_interaction(type)), effect,
                                1e-4);
                }
            }
        }
    }
    // Without some nonzero effects the comparisons above would say little.
    EXPECT_GT(interactions, 2);
}

TEST_F(Simulation, IntervalsAreChosenByLengthAndChromosomeEndsAreUnlinked) {
    // The lengths add up to 1 M, so each is also the expected share of its interval, and the empty
    // one must get none.
    const std::vector<double> lengths{0.1, 0.5, 0.0, 0.25, 0.15};
    ParamRecord params;
    params.traits = 10000;
    params.qnum = 1;
    std::vector<double> shares(lengths.size());
    for (const QtlRecord& qtl : simulate_model(params, map_of(lengths)).qtls) {
        shares[qtl.marker] += 1.0 / params.traits;
        // A QTL before the first marker has no left neighbor and one behind the last no right one.
        // The comparison works both ways, so no inner QTL may have 0.5 either.
        ASSERT_EQ(qtl.r_left == 0.5, qtl.marker == 0);
        ASSERT_EQ(qtl.r_right == 0.5, qtl.marker == 4);
    }
    for (std::size_t m = 0; m < lengths.size(); ++m) EXPECT_NEAR(shares[m], lengths[m], 0.015);
}

TEST_F(Simulation, QtlOfOneTraitKeepAnIntervalApartUntilNoneIsLeft) {
    ParamRecord params;
    params.traits = 200;
    const QtlModel model = simulate_model(params, study.map);
    EXPECT_EQ(std::ranges::min(model.qtl_per_trait), 1);
    EXPECT_EQ(std::ranges::max(model.qtl_per_trait), 9);
    std::set<std::array<int, 3>> blocked;
    for (const QtlRecord& qtl : model.qtls) {
        ASSERT_FALSE(blocked.contains({qtl.trait, qtl.chrom, qtl.marker}));
        // Blocks the interval and its neighbors for this trait and chromosome only. Nine QTL
        // always fit: eight block at most 24 of the 30 intervals.
        for (const int step : {-1, 0, 1}) blocked.insert({qtl.trait, qtl.chrom, qtl.marker + step});
    }

    params.traits = 1;
    // Only interval 1 has any length, so after the first QTL the distance can no longer be kept
    // and the rest must share it.
    const QtlModel crowded = simulate_model(params, map_of({0.0, 0.2, 0.0}));
    ASSERT_EQ(crowded.qtls.size(), 9);
    for (const QtlRecord& qtl : crowded.qtls) EXPECT_EQ(qtl.marker, 1);
}

TEST_F(Simulation, DominanceDecidesWhichInteractionsThereAre) {
    const struct {
        const char* options;
        double dominance;
        std::size_t interactions;
    } cases[] = {
        {"-d 1 -E 1", 0.0, 3},     {"-d 2 -E 1", 1.0, 12}, {"-d 3 -E 0", -1.0, 0},
        {"-d 3 -E 1.01", -1.0, 0}, {"-d 5 -E 1", 0.0, 3},
    };
    for (const auto& [options, dominance, interactions] : cases) {
        ASSERT_TRUE(succeeds(std::string("Drovik -q 3 ") + options));
        for (const QtlRecord& qtl : read_qtl_model("vintara.qtl").qtls) {
            EXPECT_EQ(qtl.dominance, dominance) << options;
        }
        // Three QTL form three pairs. Without dominance each pair has one interaction, and with it
        // four, which makes 12.
        EXPECT_EQ(any_rows_between(read_file("vintara.qtl"), "Value  \n#\n", "\n#").size(),
                  interactions)
            << options;
    }
}

TEST_F(Simulation, ExtremeOptionsGiveAModelOrARefusal) {
    for (const std::string key : {"-s", "-t", "-q", "-b", "-1", "-2", "-d", "-E"}) {
        for (const std::string value : {"0", "-1", "2147483647", "1e-300", "1e308", "text"}) {
            // An extreme value recorded by one run must not reach the next.
            std::filesystem::remove("vintara.rc");
            const std::string command = "Drovik -d 4 -E 0.5 " + key + " " + value;
            if ((key == "-t" || key == "-q") && value == "2147483647") {
                EXPECT_TRUE(is_refused(command, "at most"));
            } else {
                EXPECT_TRUE(succeeds(command));
            }
            // This holds after a refusal too, where the model of an earlier run has to be still
            // readable.
            EXPECT_NO_THROW(read_qtl_model("vintara.qtl")) << command;
        }
    }
}

}  // namespace
}  // namespace vintara::test
