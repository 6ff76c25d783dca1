/*
 * Checks simulated populations against theory. population_of simulates a cross from a fixed seed,
 * while expected_classes follows the exact haplotype frequencies through the same matings, and
 * expect_classes compares the two class by class. The later tests hold inbred lines, noise,
 * epistatic values and Poisson deviates against known formulas or sums done by hand.
 */
#include "dataset/population.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>

#include "dataset/meiosis.h"
#include "numeric/random.h"
#include "numeric/statistics.h"
#include "support/files.h"

namespace vintara::test {
namespace {

class Simulation : public InScratchFolder {};

// The recombination fraction over a distance without interference. It nears 0.5 for long
// distances: 0.3 M gives 0.226 and 1.2 M gives 0.455.
double haldane(double morgans) {
    return 0.5 * (1.0 - std::exp(-2.0 * morgans));
}

// A left flank of 0.3 M with a QTL 0.2 M before marker 1; marker 2 follows after 1.2 M, so that
// double crossovers are common, with a QTL 0.5 M into that interval.
Population population_of(const std::string& cross, int n, Environment environment = {}) {
    GeneticMap map = create_map_record({2});
    map.tail = 30.0;
    map.intervals[1][0] = haldane(0.3);
    map.intervals[1][1] = haldane(1.2);
    QtlModel model = alloc_qtl_records({2});
    // The two fractions of a QTL reach to the two ends of its interval and must add up to it in
    // morgans: 0.1 + 0.2 is the flank of 0.3, and 0.5 + 0.7 is the interval of 1.2.
    model.qtls[1] = {1, 0, haldane(0.1), haldane(0.2), 1.0, 0.5, 1};
    model.qtls[2] = {1, 1, haldane(0.5), haldane(0.7), 2.0, 0.0, 1};
    // Seeding anew for each population makes its outcome independent of the tests that ran before.
    seed_random_streams(2024);
    Population population = create_population(parse_cross_type(cross), map, model, environment);
    add_lines_of_design(population, n);
    return population;
}

const Individuals& last_line(const Population& population) {
    return population.lines[population.lines.last()].individuals;
}

// ---- Two loci in an infinite population. A haplotype has one bit for each locus. ----

using Haplotypes = std::array<double, 4>;
using Diplotypes = std::array<Haplotypes, 4>;
using Classes = std::array<std::array<double, 3>, 3>;  // by the number of P1 alleles at each locus

// A set bit is a P1 allele, so haplotype 3 is P1 at both loci and haplotype 0 is P2 at both.
constexpr Haplotypes of_p1{0, 0, 0, 1};
constexpr Haplotypes of_p2{1, 0, 0, 0};

// The recombinants join one locus of g with the other of h. For g = 3, h = 0 and r = 0.2,
// haplotypes 3 and 0 get 0.4 each, 2 and 1 get 0.1 each. The sums must accumulate, because with g
// = h all four shares fall on one haplotype.
Haplotypes gametes_of(int g, int h, double r) {
    Haplotypes gametes{};
    gametes[g] += (1 - r) / 2;
    gametes[h] += (1 - r) / 2;
    gametes[(g & 2) | (h & 1)] += r / 2;
    gametes[(h & 2) | (g & 1)] += r / 2;
    return gametes;
}

void add_union(const Haplotypes& a, const Haplotypes& b, double weight, Diplotypes& children) {
    for (int k = 0; k < 16; ++k) children[k / 4][k % 4] += weight * a[k / 4] * b[k % 4];
}

// S: selfing, R: random mating, 1 and 2: a cross to that parent, D: half to each.
Diplotypes next_generation(const Diplotypes& parents, char mating, double r) {
    Diplotypes children{};
    Haplotypes pool{};
    for (int k = 0; k < 16; ++k) {
        const Haplotypes gametes = gametes_of(k / 4, k % 4, r);
        const double share = parents[k / 4][k % 4];
        for (int h = 0; h < 4; ++h) pool[h] += share * gametes[h];
        // Selfing unites the gametes of one parent with each other, so it must happen before they
        // are lost in the pool.
        if (mating == 'S') add_union(gametes, gametes, share, children);
    }
    if (mating == 'R') add_union(pool, pool, 1.0, children);
    if (mating == '1' || mating == 'D') add_union(pool, of_p1, mating == 'D' ? 0.5 : 1.0, children);
    if (mating == '2' || mating == 'D') add_union(pool, of_p2, mating == 'D' ? 0.5 : 1.0, children);
    return children;
}

Classes expected_classes(const std::string& matings, double r) {
    Diplotypes population{};
    // The start is the F1, so SF4 takes three matings and not four.
    add_union(of_p1, of_p2, 1.0, population);
    for (const char mating : matings) population = next_generation(population, mating, r);
    Classes classes{};
    for (int g = 0; g < 4; ++g) {
        // Adds up the P1 alleles of both haplotypes: g = 3 and h = 2 count in class [2][1].
        for (int h = 0; h < 4; ++h) classes[g / 2 + h / 2][g % 2 + h % 2] += population[g][h];
    }
    return classes;
}

struct Locus {
    int (*code)(const Individual&);
    double morgans;  // from marker 1
};

const Locus loci[] = {{[](const Individual& one) { return one.markers[1][2]; }, 1.2},
                      {[](const Individual& one) { return one.qtl_genotypes[1][1]; }, 0.2},
                      {[](const Individual& one) { return one.qtl_genotypes[1][2]; }, 0.5}};

void expect_classes(const Individuals& individuals, const Locus& locus, const Classes& expected) {
    Classes found{};
    for (const Individual& one : individuals) {
        // Maps the codes 0, 1, 2, 3 to the classes 0, 1, 1, 2, so both codes of a heterozygote
        // fall together.
        found[(one.markers[1][1] + 1) / 2][(locus.code(one) + 1) / 2] += 1.0 / individuals.size();
    }
    for (int k = 0; k < 9; ++k) {
        // For p = 0.25 and 20000 individuals the tolerance is about 0.018. For p = 0 it is 0, so a
        // single individual in an impossible class fails.
        const double p = expected[k / 3][k % 3];
        // Drift in the earlier generations up to doubles the sampling error.
        EXPECT_NEAR(found[k / 3][k % 3], p, 6.0 * std::sqrt(p * (1 - p) / individuals.size()))
            << "class " << k << " at " << locus.morgans << " M";
    }
}

TEST_F(Simulation, TwoLocusFrequenciesMatchTheoryInEveryCross) {
    const std::pair<const char*, const char*> designs[] = {
        {"B1", "1"},         {"B2", "2"},         {"B12", "11"},      {"B23", "222"},
        {"SF2", "S"},        {"SF4", "SSS"},      {"RF2", "R"},       {"RF4", "RRR"},
        {"T(B1)SF3", "SS1"}, {"T(B2)RF3", "RR2"}, {"T(B3)SF2", "SD"}, {"T(SF4)SF3", "SSR"}};
    for (const auto& [cross, matings] : designs) {
        SCOPED_TRACE(cross);
        const Population population = population_of(cross, 20000);
        for (const Locus& locus : loci) {
            expect_classes(last_line(population), locus,
                           expected_classes(matings, haldane(locus.morgans)));
        }
    }
}

TEST_F(Simulation, InbredLinesAreHomozygousWithHaldaneAndWaddingtonsShareOfRecombinants) {
    // Each function gives the share of recombinant lines. For r = 0.1 they are 0.1, 0.167, 0.25
    // and 0.1.
    const std::pair<const char*, double (*)(double)> designs[] = {
        {"RI0", [](double r) { return r; }},
        {"RI1", [](double r) { return 2 * r / (1 + 2 * r); }},
        {"RI2", [](double r) { return 4 * r / (1 + 6 * r); }},
        {"RI7", [](double r) { return r; }}};
    for (const auto& [cross, share] : designs) {
        SCOPED_TRACE(cross);
        const Population population = population_of(cross, 20000);
        EXPECT_EQ(population.lines.size(), 4);
        for (const Locus& locus : loci) {
            // The share is split evenly between the two recombinant classes. The empty middle row
            // and the zeros beside it demand that no heterozygote is left.
            const double p = share(haldane(locus.morgans)) / 2;
            expect_classes(last_line(population), locus, {{{0.5 - p, 0, p}, {}, {p, 0, 0.5 - p}}});
        }
    }
}

TEST_F(Simulation, DesignIiiGivesTheSmallerHalfToTheFirstParent) {
    // An odd number makes the halves differ: 20 children for the first parent and 21 for the
    // second.
    const Population population = population_of("T(B3)SF2", 41);
    for (const Individual& child : last_line(population)) {
        EXPECT_EQ(child.backcross, child.number <= 20 ? 1 : 2);
        // A parent passes on its own allele, so a child of P1 cannot be aa and a child of P2
        // cannot be AA.
        EXPECT_NE(child.markers[1][1], child.backcross == 1 ? stored_code::aa : stored_code::AA);
    }
}

TEST_F(Simulation, NoiseHasTheVarianceAskedFor) {
    // In the backcross each x has the variance 1/4, and the first QTL's effect is a - d = 0.5.
    const double genetic = (0.25 + 4.0 + 2 * 0.5 * 2.0 * (1 - 2 * haldane(0.7))) / 4;
    // A positive first number is the variance itself, whatever the second says. With a negative
    // one the second is the heritability: 0.2 asks for noise of 0.8 / 0.2 = 4 times the genetic
    // variance, and 1.0 for none.
    const std::pair<Environment, double> cases[] = {
        {{-1.0, 0.2}, 4 * genetic}, {{9.0, 0.2}, 9.0}, {{0.0, 0.0}, 1.0}, {{-1.0, 1.0}, 0.0}};
    for (const auto& [environment, variance] : cases) {
        const Population population = population_of("B1", 20000, environment);
        std::vector<double> noise;
        for (const Individual& one : last_line(population)) {
            noise.push_back(one.traits[1] - one.genetic_values[1]);
        }
        EXPECT_NEAR(moment_statistics(noise).variance, variance, 0.04 * variance);
    }
    // A lone individual must get no noise.
    const Population single = population_of("B1", 1);
    EXPECT_EQ(last_line(single)[1].traits, last_line(single)[1].genetic_values);
}

TEST_F(Simulation, EpistaticValuesAreThoseWorkedOutByHand) {
    QtlModel model = alloc_qtl_records({1, 2});
    model.qtls[1].additive = 7.0;
    model.qtls[2] = {.additive = 1.0, .dominance = 2.0, .trait = 2};
    model.qtls[3] = {.additive = 4.0, .trait = 2};
    // The four sizes differ so much that a swapped AD and DA, or a wrong sign, shows in the sum.
    set_epistatic_effect(model, 2, 1, 2, Interaction::AA, 10.0);
    set_epistatic_effect(model, 2, 1, 2, Interaction::AD, 200.0);
    set_epistatic_effect(model, 2, 1, 2, Interaction::DA, 2000.0);
    set_epistatic_effect(model, 2, 1, 2, Interaction::DD, 40000.0);
    // An additive term counts 1, 0 or -1 for AA, Aa or aa, and a dominance term 1/2 for Aa and
    // -1/2 otherwise. For {3, 1} the dominance by dominance term is -1/2 * 1/2 * 40000 = -10000,
    // and the additive by dominance one is 1 * 1/2 * 200 = 100.
    const std::pair<Array<int>, double> cases[] = {{{3, 3}, 1 - 1 + 4 + 10 - 100 - 1000 + 10000},
                                                   {{3, 1}, 1 - 1 + 100 - 10000},
                                                   {{2, 0}, 1 - 4 - 1000 - 10000},
                                                   {{0, 3}, -1 - 1 + 4 - 10 + 100 - 1000 + 10000}};
    for (const auto& [genotypes, value] : cases) {
        const Individual individual{.qtl_genotypes = {{0}, genotypes}};
        // Trait 1 has one QTL with genotype aa and effect 7, hence -7; the effects of trait 2 must
        // not leak into it.
        EXPECT_EQ(compute_genetic_values(model, individual), (Array<double>{-7.0, value}));
    }
}

TEST_F(Simulation, PoissonDeviatesHaveTheirMeanAsMeanAndVariance) {
    seed_random_streams(7);
    for (const double mean : {0.0, 0.7, 11.9, 12.0, 300.0}) {
        std::vector<double> draws(40000);
        for (double& draw : draws) draw = poisson_deviate(mean);
        const Moments moments = moment_statistics(draws);
        // Four standard errors of the mean, about 0.35 for a mean of 300. For a mean of 0 there is
        // no tolerance, so each draw must be 0.
        EXPECT_NEAR(moments.mean, mean, 4.0 * std::sqrt(mean / 40000));
        EXPECT_NEAR(moments.variance, mean, 0.04 * mean);
    }
}

}  // namespace
}  // namespace vintara::test
