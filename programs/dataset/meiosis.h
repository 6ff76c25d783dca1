// From two parents to the genotypes of a child. The order of the random draws is fixed: one seed
// gives one data set.
//
// A simulated genotype keeps its phase. With x the allele from the first parent and y that from the
// second, its code is 2x + y, where the allele of P1 is 1 and that of P2 is 0; these are the stored
// codes. The markers of the four-allele cross have alleles 1 to 4 and the code 4(x - 1) + y.
#pragma once

#include <vector>

#include "dataset/genome.h"
#include "genetics/cross.h"
#include "genetics/individual.h"

namespace vintara {

// Morgans. No chromosome is nearly as long, and drawing its crossovers would take for ever.
inline constexpr double longest_chromosome = 1e4;

// What one parent passes on of one chromosome.
struct Gamete {
    std::vector<double> crossovers;  // positions, ascending
    bool starts_with_y = false;      // with the parent's allele y, not its x
};

struct GametePair {
    Gamete first;   // from the first parent
    Gamete second;  // from the second
};

double poisson_deviate(double mean);

// One pair for each chromosome: crossovers without interference, and a random phase.
Array<GametePair> generate_crossovers(const Genome& genome);

// Fills the child's marker and QTL genotypes, which must have the shape of its parents'.
void make_offspring(CrossCode cross, const Genome& genome, const Array<GametePair>& gametes,
                    const Individual& first, const Individual& second, Individual& child);

}  // namespace vintara
