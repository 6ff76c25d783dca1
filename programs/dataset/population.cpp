/*
 * Builds the founder lines of a simulated cross and breeds from them until the design is complete.
 * Lines sit in one growing array and are addressed by number from 1, so P1, P2 and the F1 must be
 * in place before any cross names them. A cross allocates its children, fills them from parents
 * drawn out of earlier lines, gives them phenotypes and then appends them as a new line. Later
 * generations and the test cross start from the line appended last, which makes the order of calls
 * part of the design.
 */
#include "dataset/population.h"

#include <algorithm>
#include <utility>

#include "base/text.h"
#include "dataset/meiosis.h"
#include "numeric/random.h"

namespace vintara {
namespace {

// Filling founders overwrites the rows that exist, so the QTL table has to be sized here. Traits
// with 2 and 3 QTL give rows 1..2 and 1..3.
Individuals alloc_with_qtls(const Population& population, int n) {
    Matrix<int> qtl_genotypes;
    for (const int count : population.model.qtl_per_trait) {
        qtl_genotypes.push_back(ivector(1, count));
    }
    Individuals individuals = alloc_individuals(n, population.map);
    for (Individual& individual : individuals) individual.qtl_genotypes = qtl_genotypes;
    return individuals;
}

// ---- Founders: P1, P2 and two F1 individuals ----

void fill_genotypes(Matrix<int>& genotypes, int code) {
    for (Array<int>& row : genotypes) std::ranges::fill(row, code);
}

void set_inbred_founders(Individuals& founders) {
    // Looked up by founder number: P1 is AA, P2 is aa, and the two F1 are heterozygous in opposite
    // orders. There are codes for four founders at most.
    const Array<int> codes{stored_code::AA, stored_code::aa, stored_code::aA, stored_code::Aa};
    for (int i = 1; i <= founders.last(); ++i) {
        fill_genotypes(founders[i].markers, codes[i]);
        fill_genotypes(founders[i].qtl_genotypes, codes[i]);
    }
}

constexpr int four_allele_code(int x, int y) {
    // Numbers the ordered pairs of alleles 1 to 4 from 1 to 16: (1, 2) gives 2, but (2, 1) gives
    // 5.
    return 4 * (x - 1) + y;
}

// Only SV1 and SV2 have founder markers.
void draw_four_allele_marker(int generation, int& p1, int& p2) {
    // One deviate settles both parents together: in generation 2 a low draw gives codes 12 and 11,
    // a high one 11 and 15. Other generations than 1 and 2 spend the draw and leave the markers as
    // allocated.
    const bool is_low = uniform_deviate() <= 0.5;
    if (generation == 1) {
        p1 = is_low ? four_allele_code(1, 2) : four_allele_code(2, 1);
        p2 = four_allele_code(2, 2);
    } else if (generation == 2) {
        p1 = is_low ? four_allele_code(3, 4) : four_allele_code(3, 3);
        p2 = is_low ? four_allele_code(3, 3) : four_allele_code(4, 3);
    }
}

void draw_four_allele_founders(const Population& population, Individuals& founders) {
    const GeneticMap& map = population.map;
    for (int t = 1; t <= map.ntraits; ++t) {
        for (int q = 1; q <= population.model.qtl_per_trait[t]; ++q) {
            for (Individual& founder : founders) {
                // Truncation gives 0 to 3 for deviates below 1, so 0.6 becomes 2. The two F1 get
                // draws of their own, like P1 and P2.
                founder.qtl_genotypes[t][q] = static_cast<int>(4.0 * uniform_deviate());
            }
        }
    }
    for (int c = 1; c <= map.nchrom; ++c) {
        for (int m = 1; m <= map.chrom_markers[c]; ++m) {
            draw_four_allele_marker(population.cross.cross_gen, founders[1].markers[c][m],
                                    founders[2].markers[c][m]);
        }
    }
    for (Individual& f1 : founders.slice(3, 4)) fill_genotypes(f1.markers, four_allele_code(1, 1));
}

Individuals make_founders(const Population& population) {
    Individuals founders = alloc_with_qtls(population, 4);
    if (population.cross.cross == CrossCode::four_allele) {
        draw_four_allele_founders(population, founders);
    } else {
        set_inbred_founders(founders);
    }
    assign_phenotypes(population.model, population.environment, founders);
    return founders;
}

// ---- Crossing ----

const Individual& draw_parent(const PopulationLine& line) {
    const int n = line.individuals.size();
    // A line of one is answered without a random draw. With n = 5, a deviate of 0.7 gives 3.5, cut
    // to 3, hence individual 4. The line must not be empty, since n = 0 would still give index 1.
    return line.individuals[n == 1 ? 1 : 1 + static_cast<int>(uniform_deviate() * n)];
}

void cross_lines(const Population& population, int first, int second, Mating mating,
                 std::span<Individual> children) {
    const CrossCode cross = population.cross.cross;
    for (Individual& child : children) {
        // The four-allele cross reads off which parent an allele came from, and keeps their order.
        const bool keeps_order = cross == CrossCode::four_allele || uniform_deviate() < 0.5;
        const Individual& a = draw_parent(population.lines[first]);
        // Selfing reuses the individual just drawn, so `second` is not read and no further parent
        // is drawn.
        const Individual& b = mating == Mating::selfed ? a : draw_parent(population.lines[second]);
        make_offspring(cross, population.genome, generate_crossovers(population.genome),
                       keeps_order ? a : b, keeps_order ? b : a, child);
    }
}

void alloc_aline(Population& population, const std::string& name, Individuals children) {
    assign_phenotypes(population.model, population.environment, children);
    population.lines.push_back({name, std::move(children)});
}

// ---- Designs ----

struct Crossing {
    std::string name;
    int first;
    int second;
    Mating mating = Mating::random;
};

Crossing first_generation(const CrossType& cross) {
    switch (cross.cross) {
        case CrossCode::backcross_p2: return {"F1 x P2 backcross", p2_line, f1_line};
        case CrossCode::selfed: return {"F2 (F1 x F1)  selfed", f1_line, f1_line, Mating::selfed};
        case CrossCode::random_mated: return {"F2 (F1 x F1) intercross", f1_line, f1_line};
        case CrossCode::inbred:
            // For inbred lines, cross_gen selects the mating method here and is not a count of
            // generations to breed.
            return {formatted("Ri%d lines", cross.cross_gen), f1_line, f1_line,
                    cross.cross_gen == inbred_by_sib_mating ? Mating::random : Mating::selfed};
        case CrossCode::four_allele: return {"Tavish Cross", p1_line, p2_line};
        default: return {"F1 x P1 backcross", p1_line, f1_line};
    }
}

// The first generation of a backcross is numbered 1, that of an intercross 2.
int count_further_generations(const CrossType& cross) {
    switch (cross.cross) {
        case CrossCode::backcross_p1:
        // With cross_gen 3, a backcross has 2 generations left and an intercross 1. The max keeps
        // a cross_gen of 0 from giving a negative count.
        case CrossCode::backcross_p2: return std::max(cross.cross_gen, 1) - 1;
        case CrossCode::selfed:
        case CrossCode::random_mated: return std::max(cross.cross_gen, 2) - 2;
        default: return 0;
    }
}

// The k-th after the first, from the line `last`.
Crossing further_generation(CrossCode cross, int k, int last) {
    // The name carries the generation: k = 1 gives B12 for the second backcross to P1, but SF3 or
    // RF3 after an F2.
    switch (cross) {
        case CrossCode::backcross_p1: return {formatted("B1%d line", k + 1), p1_line, last};
        case CrossCode::backcross_p2: return {formatted("B2%d line", k + 1), p2_line, last};
        case CrossCode::selfed: return {formatted("SF%d line", k + 2), last, last, Mating::selfed};
        default: return {formatted("RF%d line", k + 2), last, last};
    }
}

// The first half of the children have P1 for a parent, the rest P2.
void add_design_iii_line(Population& population, const std::string& name, int n) {
    const int last = population.lines.last();
    Individuals children = alloc_with_qtls(population, n);
    // With an odd n the spare child goes to P2: n = 5 gives 1..2 to P1 and 3..5 to P2. The loop
    // that sets `backcross` must use the same split.
    cross_lines(population, p1_line, last, Mating::random, children.slice(1, n / 2));
    cross_lines(population, p2_line, last, Mating::random, children.slice(n / 2 + 1, n));
    for (Individual& child : children.slice(n / 2 + 1, n)) child.backcross = 2;
    alloc_aline(population, name, std::move(children));
}

void add_test_cross_line(Population& population, int n) {
    const TestCross test = population.cross.test_cross;
    const std::string name = population.cross.Thecross + " line";
    if (test == TestCross::design_iii) return add_design_iii_line(population, name, n);
    const int last = population.lines.last();
    const int tester = test == TestCross::to_p1   ? p1_line
                       : test == TestCross::to_p2 ? p2_line
                                                  : last;
    add_line(population, name, tester, last, Mating::random, n);
}

Genome genome_of_cross(const CrossType& cross, const GeneticMap& map, QtlModel model) {
    MarkerList list = build_marker_list(map);
    // Expansion comes first so that the QTL intervals are marked on the expanded list. `model` is
    // a copy, which keeps any change to it away from the caller.
    if (cross.cross == CrossCode::inbred && cross.cross_gen >= 1) {
        expand_map_for_ri(cross.cross_gen, list, model);
    }
    return mark_qtl_intervals(model, list);
}

}  // namespace

Population create_population(const CrossType& cross, const GeneticMap& map, const QtlModel& model,
                             const Environment& environment) {
    Population population{cross, map, model, genome_of_cross(cross, map, model), environment};
    const Individuals founders = make_founders(population);
    // The order must match p1_line, p2_line and f1_line.
    population.lines = {{"Parental Group 1 (P1)", {founders[1]}},
                        {"Parental Group 2 (P2)", {founders[2]}},
                        {"F1 population", {founders[3], founders[4]}}};
    return population;
}

void add_line(Population& population, const std::string& name, int first, int second, Mating mating,
              int n) {
    Individuals children = alloc_with_qtls(population, n);
    cross_lines(population, first, second, mating, children);
    alloc_aline(population, name, std::move(children));
}

void add_lines_of_design(Population& population, int n) {
    const CrossType& cross = population.cross;
    const auto add = [&](const Crossing& crossing) {
        add_line(population, crossing.name, crossing.first, crossing.second, crossing.mating, n);
    };
    add(first_generation(cross));
    for (int k = 1; k <= count_further_generations(cross); ++k) {
        add(further_generation(cross.cross, k, population.lines.last()));
    }
    if (cross.test_cross != TestCross::none) add_test_cross_line(population, n);
}

double count_lines_of_design(const CrossType& cross) {
    // Must agree with add_lines_of_design; the founder lines are not counted. A backcross with
    // cross_gen 3 and a test cross gives 1 + 2 + 1 = 4. Being a double, the result can be
    // multiplied by a line size without integer overflow.
    return 1.0 + count_further_generations(cross) + (cross.test_cross != TestCross::none ? 1 : 0);
}

}  // namespace vintara
