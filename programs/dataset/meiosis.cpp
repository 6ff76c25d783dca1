/*
 * Simulates meiosis: draws the crossovers of two gametes for each chromosome, then reads from them
 * which allele each parent passes on at each marker and QTL. The gametes must be made first, from
 * the same genome that the offspring are then made with. All draws come from one random stream, so
 * their order is part of the result.
 */
#include "dataset/meiosis.h"

#include <algorithm>
#include <cmath>

#include "genetics/data_set_file.h"
#include "numeric/random.h"
#include "numeric/special_functions.h"
#include "numeric/statistics.h"

namespace vintara {
namespace {

// The constants of both methods are held in single precision. That decides a draw now and then,
// and with it all the draws after it.

// Counts the uniform deviates whose product stays above exp(-mean).
double poisson_by_products(double mean) {
    // With a mean of 0.5 this is about 0.607: deviates 0.9, 0.8 and 0.5 give products 0.9, 0.72
    // and 0.36, so k is 2. A count of k uses k + 1 deviates.
    const auto g = static_cast<float>(std::exp(-mean));
    double k = 0.0;
    for (double t = uniform_deviate(); t > g; t *= uniform_deviate()) ++k;
    return k;
}

// Rejection from under a Cauchy density.
double poisson_by_rejection(double mean) {
    const auto sq = static_cast<float>(std::sqrt(2.0 * mean));
    const auto alxm = static_cast<float>(std::log(mean));
    const auto g = static_cast<float>(mean * alxm - log_gamma(mean + 1.0));
    for (;;) {
        const double y = std::tan(3.141592654 * uniform_deviate());
        const double k = std::floor(sq * y + mean);
        if (k < 0.0) continue;
        // The exponent is the log of the Poisson probability of k relative to that at the mean,
        // where the factor exp(-mean) cancels out. Dividing by the Cauchy density gives the factor
        // 1 + y * y.
        const double t = 0.9 * (1.0 + y * y) * std::exp(k * alxm - log_gamma(k + 1.0) - g);
        if (uniform_deviate() <= t) return k;
    }
}

std::vector<double> crossover_positions(int count, double length) {
    if (count == 0) return {};
    const Array<double> deviates = uniform_deviate_vector(count);
    std::vector<double> positions;
    for (int k = 1; k <= count; ++k) positions.push_back(length * deviates[k]);
    // The search in passes_y needs them in ascending order.
    heap_sort(positions);
    return positions;
}

// Every crossover to the left of the locus changes the strand.
bool passes_y(const Gamete& gamete, double position) {
    // With crossovers at 0.2 and 0.7, a gamete that starts with y has lost it at 0.5, after one
    // crossover, and has it again at 0.9, after two. A crossover exactly at the locus does not
    // count.
    const auto to_the_left =
        std::ranges::lower_bound(gamete.crossovers, position) - gamete.crossovers.begin();
    return gamete.starts_with_y != (to_the_left % 2 == 1);
}

// A parent's genotype at one locus, and which of its two alleles goes to the child.
struct Inheritance {
    int code;
    bool is_y;
};

int offspring_genotype(CrossCode cross, Inheritance first, Inheritance second) {
    // Codes 0 to 3 hold two alleles as binary digits: code 2 gives 1, or 0 when is_y. An inbred
    // child takes both from the first gamete, so its code is 0 or 3.
    const auto allele = [](Inheritance from) { return from.is_y ? from.code % 2 : from.code / 2; };
    return 2 * allele(first) + allele(cross == CrossCode::inbred ? first : second);
}

int four_allele_genotype(Inheritance first, Inheritance second) {
    const auto allele = [](Inheritance from) {
        return from.is_y ? code_position_in_group(from.code) : code_group_index(from.code);
    };
    // Alleles count from 1 here, so 2 and 3 make code 7.
    return 4 * (allele(first) - 1) + allele(second);
}

}  // namespace

double poisson_deviate(double mean) {
    constexpr double large_mean = 12.0;
    return mean < large_mean ? poisson_by_products(mean) : poisson_by_rejection(mean);
}

Array<GametePair> generate_crossovers(const Genome& genome) {
    Array<GametePair> gametes(1, genome.size());
    for (int c = 1; c <= genome.last(); ++c) {
        // The length is both the mean number of crossovers and the upper end of their positions.
        const double length = genome[c].length;
        const auto in_first = static_cast<int>(poisson_deviate(length));
        const auto in_second = static_cast<int>(poisson_deviate(length));
        gametes[c].first.crossovers = crossover_positions(in_first, length);
        gametes[c].second.crossovers = crossover_positions(in_second, length);
    }
    // These draws follow those for all the chromosomes, the second gamete's before the first's;
    // another order would change the outcome for a given seed.
    for (GametePair& pair : gametes) {
        pair.second.starts_with_y = uniform_deviate() > 0.5;
        pair.first.starts_with_y = uniform_deviate() > 0.5;
    }
    return gametes;
}

void make_offspring(CrossCode cross, const Genome& genome, const Array<GametePair>& gametes,
                    const Individual& first, const Individual& second, Individual& child) {
    for (int c = 1; c <= genome.last(); ++c) {
        const GametePair& pair = gametes[c];
        for (int m = 1; m <= genome[c].marker_positions.last(); ++m) {
            const double position = genome[c].marker_positions[m];
            const Inheritance a{first.markers[c][m], passes_y(pair.first, position)};
            const Inheritance b{second.markers[c][m], passes_y(pair.second, position)};
            child.markers[c][m] = cross == CrossCode::four_allele ? four_allele_genotype(a, b)
                                                                  : offspring_genotype(cross, a, b);
        }
        // QTLs use the same gametes as the markers, which keeps them linked to their neighbours.
        for (const auto& [t, q, position] : genome[c].qtls) {
            const Inheritance a{first.qtl_genotypes[t][q], passes_y(pair.first, position)};
            const Inheritance b{second.qtl_genotypes[t][q], passes_y(pair.second, position)};
            child.qtl_genotypes[t][q] = offspring_genotype(cross, a, b);
        }
    }
}

}  // namespace vintara
