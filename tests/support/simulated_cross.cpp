/*
 * Simulates individuals from a CrossDesign by drawing gametes, reading marker and QTL genotypes
 * off them, and adding the planted effects to noisy traits. One generator, seeded from the design,
 * is passed through every step, so the order of draws is part of the result: adding or moving a
 * draw changes the data for a given seed. Markers hold the scores 1, 0 and -1 until simulate_cross
 * converts them to stored codes. The remaining functions alter a finished study or write it to
 * disk.
 */
#include "support/simulated_cross.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <optional>
#include <random>

#include "genetics/data_set_file.h"
#include "genetics/map_file.h"

namespace vintara::test {
namespace {

// The standard distributions differ between libraries; these do not.
double uniform(std::mt19937& random) {
    // The generator yields 0 to 2^32 - 1, so the added half keeps the result strictly between 0
    // and 1 and the logarithms below finite.
    return (static_cast<double>(random()) + 0.5) / 4294967296.0;
}

// The Box-Muller transform: two uniform draws make one standard normal value. Separate statements
// fix which draw gives the radius.
double normal(std::mt19937& random) {
    const double radius = std::sqrt(-2.0 * std::log(uniform(random)));
    return radius * std::cos(2.0 * std::numbers::pi * uniform(random));
}

// One chromosome from an F1 parent.
struct Gamete {
    int first_allele = 0;
    std::vector<double> crossovers;  // cM, ascending
};

// Gaps between crossovers are exponential with a mean of 100 cM, which is Haldane's model without
// interference. A draw of 0.9 gives a gap of about 10.5 cM. The positions come out ascending, as
// the binary search in allele_at requires.
Gamete meiosis(double length, std::mt19937& random) {
    Gamete gamete{uniform(random) < 0.5 ? 0 : 1};
    for (double x = 0.0; (x -= 100.0 * std::log(uniform(random))) < length;) {
        gamete.crossovers.push_back(x);
    }
    return gamete;
}

// Each crossover before the position switches the allele, so only the parity of their number
// matters. With first allele 1 and crossovers at 12 and 30, position 20 has passed one and gives
// 0, and position 35 has passed two and gives 1.
int allele_at(const Gamete& gamete, double centimorgans) {
    const auto passed = std::ranges::lower_bound(gamete.crossovers, centimorgans);
    return (gamete.first_allele + static_cast<int>(passed - gamete.crossovers.begin())) % 2;
}

// A backcross parent always passes on the same allele, so B1 scores 0 or 1 and B2 scores -1 or 0.
// Repeating the first gamete makes RI0 homozygous throughout. Only the remaining case draws from
// the generator.
Gamete second_gamete(const CrossDesign& design, const Gamete& first, double length,
                     std::mt19937& random) {
    if (design.cross == "B1") return {1};
    if (design.cross == "B2") return {0};
    return design.cross == "RI0" ? first : meiosis(length, random);
}

// Effects are indexed from 0 but traits from 1, and a QTL must not list more effects than the
// individual has traits.
void add_effects(const PlantedQtl& qtl, int x, Individual& individual) {
    for (int t = 0; t < std::ssize(qtl.additive); ++t) {
        individual.traits[t + 1] += x * qtl.additive[t];
    }
    for (int t = 0; t < std::ssize(qtl.dominance); ++t) {
        if (x == 0) individual.traits[t + 1] += qtl.dominance[t];
    }
}

void simulate_chromosome(const CrossDesign& design, int c, Individual& individual,
                         std::mt19937& random) {
    const double length = design.spacing * design.markers;
    const Gamete first = meiosis(length, random);
    const Gamete second = second_gamete(design, first, length, random);
    // Two alleles of 0 or 1 sum to 0, 1 or 2, and subtracting 1 gives -1, 0 or 1. Markers and QTLs
    // read the same two gametes, which is what links them.
    const auto score_at = [&](double x) { return allele_at(first, x) + allele_at(second, x) - 1; };
    for (int m = 1; m <= design.markers; ++m) {
        // Drawn even when no markers are to be missing, so changing that share leaves the
        // genotypes of a seed unaltered.
        const bool is_missing = uniform(random) < design.missing_markers;
        individual.markers[c][m] =
            is_missing ? analysis_code::missing : score_at(design.spacing * (m - 1));
    }
    // j counts through all the QTLs of the design, not those of this chromosome, so each keeps its
    // own column.
    for (int j = 1; j <= std::ssize(design.qtls); ++j) {
        const PlantedQtl& qtl = design.qtls[j - 1];
        if (qtl.chrom != c) continue;
        individual.qtl_genotypes[1][j] = score_at(qtl.centimorgans);
        add_effects(qtl, score_at(qtl.centimorgans), individual);
    }
}

std::optional<int> impossible_genotype(const std::string& cross) {
    if (cross == "B1") return stored_code::aa;
    if (cross == "B2") return stored_code::AA;
    if (cross == "RI0") return stored_code::Aa;
    return std::nullopt;
}

}  // namespace

SimulatedCross simulate_cross(const CrossDesign& design) {
    GeneticMap map = create_map_record(Array<int>(1, design.chromosomes, design.markers));
    // Haldane's function turns the spacing into a recombination fraction: 10 cM gives 0.5 * (1 -
    // exp(-0.2)), about 0.091.
    for (Array<double>& fractions : map.intervals) {
        std::ranges::fill(fractions.slice(1, design.markers - 1),
                          0.5 * (1.0 - std::exp(-0.02 * design.spacing)));
    }
    recompute_map_statistics(map);
    map.ntraits = design.traits;

    std::mt19937 random(design.seed);
    Individuals individuals = alloc_individuals(design.individuals, map);
    for (Individual& individual : individuals) {
        // The shared part has variance equal to the correlation and the own part the rest, so they
        // sum to 1 before scaling. The correlation must lie between 0 and 1 for both roots to
        // exist. This loop assigns the traits, so it must run before the QTL effects are added.
        const double common = std::sqrt(design.noise_correlation) * normal(random);
        for (double& value : individual.traits) {
            const double own = std::sqrt(1.0 - design.noise_correlation) * normal(random);
            value = 10.0 + design.noise * (common + own);
        }
        individual.qtl_genotypes = alloc_int_matrix(1, 1, 1, static_cast<int>(design.qtls.size()));
        for (int c = 1; c <= map.nchrom; ++c) simulate_chromosome(design, c, individual, random);
        restore_marker_codes(individual.markers);
    }
    return {parse_cross_type(design.cross), map, individuals};
}

SimulatedCross with_impossible_genotypes(SimulatedCross& study,
                                         const std::vector<MarkerPlace>& places) {
    // The copy is taken before any change, so the two studies differ only at the given places.
    SimulatedCross called = study;
    const std::optional<int> code = impossible_genotype(study.cross.Thecross);
    for (const auto& [i, c, m] : code ? places : std::vector<MarkerPlace>{}) {
        called.individuals[i].markers[c][m] = *code;
        study.individuals[i].markers[c][m] = stored_code::missing;
    }
    return called;
}

void write_study(const SimulatedCross& study) {
    OutputFile map_file = create_output("vintara.map");
    write_genetic_map(study.map, map_file);
    close_file(map_file);
    OutputFile data_file = create_output("vintara.cro");
    write_data_set(study.cross, study.map, study.individuals, data_file);
    close_file(data_file);
}

void add_category(SimulatedCross& study, const std::string& name,
                  const std::vector<std::string>& levels) {
    ++study.map.nother;
    study.map.other_names.push_back(name);
    for (Individual& individual : study.individuals) {
        // Numbers count from 1: with three levels, individual 4 gets the first again. The levels
        // must not be empty, since their count is the divisor.
        individual.other_traits.push_back(levels[(individual.number - 1) % levels.size()]);
    }
}

}  // namespace vintara::test
