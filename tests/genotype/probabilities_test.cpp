// The reference breeds each cross: it follows every pair of haplotypes through the generations.
#include "genotype/probabilities.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <map>

#include "genetics/map_function.h"
#include "support/files.h"

namespace vintara {
namespace {

using Fractions = std::vector<double>;  // between successive loci
using Diploid = std::pair<int, int>;    // two haplotypes; bit l is 1 for Q at locus l
using Population = std::map<Diploid, double>;
using Gametes = std::map<int, double>;

// Bit l of origin says which haplotype locus l comes from: 1 for first, 0 for second. The first
// locus costs a factor of one half, and each later one r if the source changes and 1 - r if not.
// An F1 of haplotypes 3 and 0 with r = 0.1 gives gametes 3 and 0 a share of 0.45 each, and 1 and 2
// a share of 0.05 each. Equal gametes from different origins add up.
Gametes gametes_of(const Population& parents, const Fractions& r) {
    const int loci = static_cast<int>(r.size()) + 1;
    Gametes gametes;
    for (const auto& [parent, share] : parents) {
        for (int origin = 0; origin < 1 << loci; ++origin) {
            double p = 0.5 * share;
            for (int l = 1; l < loci; ++l) {
                p *= (origin >> l ^ origin >> (l - 1)) & 1 ? r[l - 1] : 1 - r[l - 1];
            }
            gametes[(parent.first & origin) | (parent.second & ~origin)] += p;
        }
    }
    return gametes;
}

// Egg and sperm are drawn independently, so passing one population twice is random mating. The
// order within a pair is kept: {1, 0} and {0, 1} are separate entries, both heterozygous.
Population mate(const Population& mothers, const Population& fathers, const Fractions& r) {
    Population offspring;
    for (const auto& [egg, p] : gametes_of(mothers, r)) {
        for (const auto& [sperm, q] : gametes_of(fathers, r)) offspring[{egg, sperm}] += p * q;
    }
    return offspring;
}

Population self(const Population& parents, const Fractions& r) {
    Population offspring;
    for (const auto& [parent, share] : parents) {
        // Each parent mates with itself alone; mating the whole population with itself would mix
        // parents and give random mating.
        const Population alone{{parent, 1.0}};
        for (const auto& [child, p] : mate(alone, alone, r)) offspring[child] += share * p;
    }
    return offspring;
}

// Follows couples instead of individuals, because the next generation depends on both sibs
// jointly. The two sibs are drawn independently from one litter.
Population inbreed_by_sib_mating(const Diploid& f1, const Fractions& r) {
    std::map<std::pair<Diploid, Diploid>, double> couples{{{f1, f1}, 1.0}};
    std::map<std::pair<Diploid, Diploid>, Population> litters;
    for (int generation = 0; generation < 120; ++generation) {
        // The exchange empties couples before the loop refills it, so shares of one generation do
        // not leak into the next.
        for (const auto& [couple, share] : std::exchange(couples, {})) {
            Population& litter = litters[couple];
            // A couple's litter is the same in every generation, so it is bred once and kept;
            // breeding it again would dominate the 120 rounds.
            if (litter.empty()) litter = mate({{couple.first, 1.0}}, {{couple.second, 1.0}}, r);
            for (const auto& [sister, p] : litter) {
                for (const auto& [brother, q] : litter) couples[{sister, brother}] += share * p * q;
            }
        }
    }
    Population lines;
    // One sib stands for its line, so the shares still add up to 1.
    for (const auto& [couple, share] : couples) lines[couple.first] += share;
    return lines;
}

// One letter per generation after the F1: 1 and 2 cross to that parent, S selfs, R mates at random,
// H doubles a gamete, and M mates sibs until the lines are inbred.
Population breed(const std::string& scheme, const Fractions& r, Population population = {}) {
    // One bit for each locus, and there is one locus more than fractions: two fractions give (2 <<
    // 2) - 1 = 7.
    const int all_q = (2 << r.size()) - 1;
    // An empty population means the F1, with one haplotype all Q and one all q. A caller that
    // passes its own population must therefore not pass an empty one.
    if (population.empty()) population = {{{all_q, 0}, 1.0}};
    for (const char step : scheme) {
        if (step == '1') population = mate(population, {{{all_q, all_q}, 1.0}}, r);
        if (step == '2') population = mate(population, {{{0, 0}, 1.0}}, r);
        if (step == 'S') population = self(population, r);
        if (step == 'R') population = mate(population, population, r);
        // Starts from the F1 again whatever the population is, so M makes sense as the first step
        // only.
        if (step == 'M') population = inbreed_by_sib_mating({all_q, 0}, r);
        if (step != 'H') continue;
        // The population is emptied before the doubled gametes go in; otherwise the parents would
        // stay among their offspring.
        for (const auto& [h, p] : gametes_of(std::exchange(population, {}), r)) {
            population[{h, h}] = p;
        }
    }
    return population;
}

// Counts the Q alleles and subtracts 1, which gives 1 for QQ, 0 for Qq and -1 for qq, the scale of
// the fully informative marker codes.
int score_at(const Diploid& individual, int locus) {
    return (individual.first >> locus & 1) + (individual.second >> locus & 1) - 1;
}

// A dominant code fits two genotypes: "not qq" takes the scores 1 and 0, "not QQ" takes 0 and -1.
bool fits(int score, int code) {
    return code == score || code == analysis_code::missing ||
           (code == analysis_code::not_qq && score != -1) ||
           (code == analysis_code::not_QQ && score != 1);
}

// The genotype at `locus`, after the generations of `later`, of those that fit the codes.
std::optional<Vector3> bred_probabilities(const Population& population,
                                          const std::vector<int>& codes, int locus,
                                          const std::string& later = "") {
    // Individuals are sorted out by their codes at all loci first, and then just their genotype at
    // one locus is kept. The later generations can be bred on that single locus, which is why
    // breed gets no fractions below.
    Population at_locus;
    double total = 0.0;
    for (const auto& [individual, share] : population) {
        bool is_fit = true;
        // Codes may be fewer than the loci; loci without a code are not restricted.
        for (int l = 0; l < std::ssize(codes); ++l) {
            is_fit &= fits(score_at(individual, l), codes[l]);
        }
        if (!is_fit) continue;
        at_locus[{individual.first >> locus & 1, individual.second >> locus & 1}] += share;
        total += share;
    }
    // Inbreeding leaves a trace of heterozygotes, about 3e-14 after 45 selfings, that must count
    // as impossible. The return also keeps an empty at_locus from breed, which would take it for
    // the F1.
    if (total < 1e-8) return std::nullopt;
    Vector3 p{};
    for (const auto& [child, share] : breed(later, {}, at_locus)) {
        // Score 1 goes to index 0, so the vector runs QQ, Qq, qq. Dividing by total makes the
        // shares conditional on the codes.
        p[1 - score_at(child, 0)] += share / total;
    }
    return p;
}

void expect_near(const Vector3& p, const Vector3& expected) {
    for (const Genotype g : {QQ, Qq, qq}) EXPECT_NEAR(p[g], expected[g], 1e-9) << "class " << g;
}

constexpr int all_codes[] = {1, 0, -1, 2, -2, -3};

struct Scheme {
    const char* cross;
    std::string genotyped;
    std::string later = "";  // from the genotyped individuals to those that show the trait
    // In the T(D3) rows, half 1 goes with a later cross to parent 1 and half 2 with one to parent
    // 2; the other rows keep 1.
    int half = 1;
};

// The library's side: markers at the given codes, all individuals of one half.
struct Chromosome {
    Chromosome(const Scheme& scheme, const Fractions& r) {
        // The reference lets crossovers in neighbouring intervals happen independently, which is
        // Haldane's assumption. The setting is global, so it is made here before anything is
        // computed.
        current_map_function = MapFunction::haldane;
        map = create_map_record({static_cast<int>(r.size()) + 1});
        // Slot 0 is the stretch before the first marker, so the fractions between markers start at
        // slot 1. The model is made from the map after they are in.
        std::ranges::copy(r, map.intervals[1].begin() + 1);
        model = create_genotype_model(parse_cross_type(scheme.cross), map);
        half = scheme.half;
    }

    void add(const std::vector<int>& codes) { add(codes, half); }
    void add(const std::vector<int>& codes, int own_half) {
        individuals.push_back({.markers = {Array<int>(codes)},
                               .number = individuals.last() + 1,
                               .backcross = own_half});
    }

    // Individuals with the same flanking information share a pattern, and probabilities are
    // computed by pattern. The result is spread out again to one entry for each individual in the
    // order of add, counted from 0, while individuals count from 1.
    std::vector<Vector3> between(int marker, double r_left, double r_right) const {
        const IntervalFlanks flanks =
            interval_flanks(model, kept_individuals(individuals), {1, marker});
        const auto p = pattern_genotype_probs(
            model, flanks,
            insert_pseudo_marker(model, MarkerNode{}, {.r_left = r_left, .r_right = r_right}));
        std::vector<Vector3> by_individual;
        for (const int pattern : flanks.pattern_of) by_individual.push_back(p[pattern]);
        return by_individual;
    }

    GeneticMap map;
    GenotypeModel model;
    Individuals individuals;
    int half;
};

TEST(Probabilities, BesideOneMarkerAreThoseOfTheBredCross) {
    // Steps up to the genotyped generation stand in the second string. T(B1)SF3 is typed after its
    // test cross, so the cross is part of it; T(SF5)SF3 is typed in the F3 and selfed twice more
    // before the trait shows.
    const Scheme schemes[] = {{"B1", "1"},
                              {"B13", "111"},
                              {"B22", "22"},
                              {"SF2", "S"},
                              {"SF3", "SS"},
                              {"SF6", "SSSSS"},
                              {"RF2", "R"},
                              {"RF5", "RRRR"},
                              {"RI0", "H"},
                              {"RI1", std::string(45, 'S')},
                              {"RI2", "M"},
                              {"T(B1)SF3", "SS1"},
                              {"T(B2)SF4", "SSS2"},
                              {"T(B1)RF3", "RR1"},
                              {"T(B2)RF2", "R2"},
                              {"T(SF5)SF3", "SS", "SS"},
                              {"T(D3)SF3", "SS", "1", 1},
                              {"T(D3)SF3", "SS", "2", 2}};
    for (const Scheme& scheme : schemes) {
        SCOPED_TRACE(scheme.cross);
        const Population population = breed(scheme.genotyped, {0.13});
        Chromosome chromosome(scheme, {});
        for (const int code : all_codes) chromosome.add({code});
        // A fraction of 0.5 means no linkage, so the side without a marker tells nothing. The
        // breeding is symmetric, so one bred population serves both sides.
        const auto left_of_it = chromosome.between(left_flank, 0.5, 0.13);
        const auto right_of_it = chromosome.between(1, 0.13, 0.5);
        const Vector3 untyped =
            *bred_probabilities(population, {analysis_code::missing}, 1, scheme.later);
        for (int i = 0; i < 6; ++i) {
            const auto expected = bred_probabilities(population, {all_codes[i]}, 1, scheme.later);
            // For a code that the cross cannot produce, such as 0 in a doubled haploid, the
            // library is expected to answer as for a missing marker.
            expect_near(left_of_it[i], expected.value_or(untyped));
            expect_near(right_of_it[i], expected.value_or(untyped));
            EXPECT_EQ(can_produce(chromosome.model.cross, all_codes[i]), expected.has_value())
                << "code " << all_codes[i];
        }
    }
}

// In these crosses the genotypes along a chromosome are exactly a Markov chain.
TEST(Probabilities, AmongMissingAndDominantMarkersAreThoseOfTheBredCross) {
    const Scheme schemes[] = {{"B1", "1"},
                              {"B2", "2"},
                              {"SF2", "S"},
                              {"RF2", "R"},
                              {"RI0", "H"},
                              {"T(SF4)SF2", "S", "SS"},
                              {"T(D3)SF2", "S", "1", 1},
                              {"T(D3)SF2", "S", "2", 2}};
    // Across two intervals, a change of origin shows if exactly one of them has a crossover: 0.04
    // + 0.11 - 2 * 0.04 * 0.11 = 0.1412. The reference has a real locus at the tested place, the
    // library just the markers around it.
    const double r_left = 0.04, r_right = 0.11, across = r_left + r_right - 2 * r_left * r_right;
    for (const Scheme& scheme : schemes) {
        SCOPED_TRACE(scheme.cross);
        const Population population = breed(scheme.genotyped, {0.2, r_left, r_right, 0.07});
        Chromosome chromosome(scheme, {0.2, across, 0.07});
        // The digits of k in base 6 pick the four codes. Since 5 and 6 have no common factor,
        // steps of 5 still run through all codes in each place, with 260 individuals instead of
        // 1296.
        for (int k = 0; k < 6 * 6 * 6 * 6; k += 5) {
            chromosome.add({all_codes[k % 6], all_codes[k / 6 % 6], all_codes[k / 36 % 6],
                            all_codes[k / 216]});
        }
        const std::vector<Vector3> between = chromosome.between(2, r_left, r_right);
        for (int i = 1; i <= chromosome.individuals.last(); ++i) {
            const Individual& individual = chromosome.individuals[i];
            const Array<int>& m = individual.markers[1];
            // Locus 2 is the tested place between markers 2 and 3 and is passed as missing, so
            // markers 3 and 4 move to loci 3 and 4.
            const std::vector<int> codes{m[1], m[2], analysis_code::missing, m[3], m[4]};
            const auto expected = bred_probabilities(population, codes, 2, scheme.later);
            if (!expected) continue;
            expect_near(between[i - 1], *expected);
            if (is_fully_informative(m[2])) continue;
            // Asks about marker 2 itself, locus 1 in the reference, in the typed individual: hence
            // no later generations here. The value exists because the same codes were found
            // possible above.
            expect_near(genotype_probs_given_markers(chromosome.model, individual, 1, 2),
                        *bred_probabilities(population, codes, 1));
        }
    }
}

// Individuals whose flanking markers agree differ by their half, which its own parent crossed.
TEST(Probabilities, EachHalfOfDesignIiiHasThoseOfItsOwnBackcross) {
    const double r_left = 0.06, r_right = 0.09, across = r_left + r_right - 2 * r_left * r_right;
    const Population population = breed("S", {r_left, r_right});
    Chromosome chromosome({"T(D3)SF2", "S"}, {across});
    for (int k = 0; k < 9; ++k) {
        // The halves take turns at coming first, so an answer taken over from the first individual
        // with the same codes would be wrong for one half or the other.
        for (const int half : k % 2 == 0 ? std::array{1, 2} : std::array{2, 1}) {
            chromosome.add({all_codes[k % 3], all_codes[k / 3]}, half);
        }
    }
    const std::vector<Vector3> between = chromosome.between(1, r_left, r_right);
    for (int i = 1; i <= chromosome.individuals.last(); ++i) {
        SCOPED_TRACE(i);
        const Individual& individual = chromosome.individuals[i];
        const Array<int>& m = individual.markers[1];
        const auto expected = bred_probabilities(population, {m[1], analysis_code::missing, m[2]},
                                                 1, individual.backcross == 1 ? "1" : "2");
        expect_near(between[i - 1], expected.value());
    }
}

// Two markers at one place, bred with no crossover between them.
TEST(Probabilities, CallsAtOnePlaceFitWhereTheBredCrossHasAGenotypeThatFitsThemAll) {
    const Scheme schemes[] = {{"B1", "1"},         {"B2", "2"},         {"SF2", "S"},
                              {"RF3", "RR"},       {"RI0", "H"},        {"RI2", "M"},
                              {"T(B2)SF3", "SS2"}, {"T(SF5)SF3", "SS"}, {"T(D3)SF2", "S"}};
    for (const Scheme& scheme : schemes) {
        SCOPED_TRACE(scheme.cross);
        const CrossType cross = parse_cross_type(scheme.cross);
        // With a fraction of 0, haplotypes that differ between the two loci get a share of 0, so
        // the total stays 0 unless one genotype fits both codes.
        const Population population = breed(scheme.genotyped, {0.0});
        for (const int first : all_codes) {
            for (const int second : all_codes) {
                const std::array codes{first, second};
                EXPECT_EQ(can_produce_together(cross, codes),
                          bred_probabilities(population, {first, second}, 0).has_value())
                    << "codes " << first << " and " << second;
            }
        }
    }
}

// A marker that no genotype fits leaves the genotype unknown, not in the class that the fit takes
// as its base.
TEST(Probabilities, MixtureClassesFollowTheCross) {
    // A backcross has two genotypes, so its base repeats the second class: 0.9, 0.1, 0.1. For B2
    // the first class is qq, which code -1 makes likely. Doubled haploids have no heterozygotes
    // and a second class of 0.
    struct Case {
        const char* cross;
        int code;          // of a marker 0.1 to the left
        Vector3 expected;  // first, second and base class
    };
    const Case cases[] = {{"B1", 1, {0.9, 0.1, 0.1}},  {"B2", -1, {0.9, 0.1, 0.1}},
                          {"RI0", 1, {0.9, 0.0, 0.1}}, {"SF2", 1, {0.81, 0.18, 0.01}},
                          {"B1", -1, {0.5, 0.5, 0.5}}, {"RI0", 0, {0.5, 0.0, 0.5}}};
    for (const auto& [cross, code, expected] : cases) {
        SCOPED_TRACE(cross);
        Chromosome chromosome({cross}, {});
        chromosome.add({code});
        const GenotypeModel& model = chromosome.model;
        ClassPriors priors;
        position_genotype_probs(
            model, interval_flanks(model, kept_individuals(chromosome.individuals), {1, 1}),
            insert_pseudo_marker(model, -0.5 * std::log(0.8), no_distance), priors);
        expect_near({priors.first[1], priors.second[1], priors.base[1]}, expected);
    }
}

// Markers 1 and 2 lie at one place, where no crossover can part AA from "not AA", nor aa from "not
// aa": no genotype fits the pair. Right of it, where the walk passes the dominant code, the
// genotype is then that of an untyped individual, of its half between markers, and each place is
// told once.
TEST(Probabilities, WhereNoGenotypeFitsTheMarkersTheyAreThoseOfAnUntypedIndividual) {
    const double r_left = 0.05, r_right = 0.08, across = r_left + r_right - 2 * r_left * r_right;
    const Population population = breed("S", {0.0, r_left, r_right});
    for (const int half : {1, 2}) {
        SCOPED_TRACE(half);
        Chromosome chromosome({"T(D3)SF2", "S", "", half}, {0.0, across});
        chromosome.add({analysis_code::QQ, analysis_code::not_QQ, analysis_code::missing});
        chromosome.add({analysis_code::qq, analysis_code::not_qq, analysis_code::missing});
        // Crossed to parent 1, an untyped F2 gives one half QQ and one half Qq; crossed to parent
        // 2, one half Qq and one half qq. The untyped F2 itself has 1/4, 1/2, 1/4, which is what
        // marker 3 must show.
        const Vector3 untyped =
            *bred_probabilities(population, {analysis_code::missing}, 0, half == 1 ? "1" : "2");
        const Vector3 untyped_parent = *bred_probabilities(population, {analysis_code::missing}, 0);
        const std::string notices = test::notices_of([&] {
            for (int twice = 0; twice < 2; ++twice) {
                for (const Vector3& p : chromosome.between(2, r_left, r_right)) {
                    expect_near(p, untyped);
                }
                for (const Individual& individual : chromosome.individuals) {
                    expect_near(genotype_probs_given_markers(chromosome.model, individual, 1, 3),
                                untyped_parent);
                }
            }
        });
        // Two individuals at two places, between markers 2 and 3 and at marker 3, make 4; the
        // second round adds nothing.
        EXPECT_EQ(notices,
                  "places where no genotype fits an individual's markers, taken as unknown: 4 "
                  "(individual 1 at chromosome 1, between markers 2 and 3)\n");
    }
}

TEST(Probabilities, AreUndefinedForSomeCrossesAndFiniteForAllOthers) {
    for (const char* name : {"B10", "SF1", "RF", "SX2", "SV1", "T(SF2)SF2", "T(D3)SF1", "17"}) {
        EXPECT_FALSE(has_genotype_probabilities(parse_cross_type(name))) << name;
    }
    for (const char* name :
         {"B12000000000", "SF2000000000", "RF2000000000", "T(D3)SF99999999999"}) {
        // Multiplying by ones adds up each row of the transition matrix, which must give 1. A
        // result that is not a number fails the comparison as well, and the generation counts are
        // far too large to be stepped through one by one.
        const Vector3 row_sums =
            matrix3_times_vector(transition_matrix(parse_cross_type(name), 0.1), {1, 1, 1});
        EXPECT_NEAR(row_sums[QQ], 1.0, 1e-12) << name;
    }
}

}  // namespace
}  // namespace vintara
