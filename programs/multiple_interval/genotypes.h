// The multilocus genotypes that the individuals may have at the QTL of a model, their prior
// probabilities, and the design coefficients that they give each term.
#pragma once

#include <cstdint>
#include <numeric>
#include <span>
#include <vector>

#include "genotype/probabilities.h"
#include "multiple_interval/model.h"

namespace vintara {

// A multilocus genotype that is no more probable than this is left out.
inline constexpr double least_genotype_prior = 0.001;

// How a cross shows a QTL. The coefficients are indexed by Genotype.
struct QtlCoding {
    std::vector<Genotype> classes;  // those that the cross has, from the fewest Q alleles up
    Vector3 additive;
    Vector3 dominance;
};

QtlCoding qtl_coding(const CrossType& cross);

// What the markers say of one QTL.
struct QtlProbabilities {
    const MarkerNode* node = nullptr;  // the interval to which `flanks` belongs
    IntervalFlanks flanks;
    std::vector<Vector3> by_pattern;
};

// Brings `loci` up to date with the QTL of the model, whose intervals must be in the list. The
// flanks of a QTL that is still in the same interval are not looked up again.
void qtl_genotype_probs(const GenotypeModel& genotypes, const MarkerList& list,
                        const Sample& sample, const MimModel& model,
                        std::vector<QtlProbabilities>& loci);

// One row for each genotype of each individual; individuals and rows count from 0.
struct MultilocusGenotypes {
    std::size_t qtl_count = 0;
    std::vector<std::size_t> first_row;  // of each individual, and last the number of rows
    std::vector<std::uint8_t> codes;     // row by row, the Genotype at each QTL
    std::vector<double> priors;          // by row; those of an individual sum to 1
    std::vector<double> kept_share;      // by individual: that sum before it was made 1
};

// Individual j's part of a vector that has an entry for every row.
inline std::span<double> rows_of_individual(const MultilocusGenotypes& rows, std::size_t j,
                                            std::span<double> by_row) {
    return by_row.subspan(rows.first_row[j], rows.first_row[j + 1] - rows.first_row[j]);
}

// Row by row.
inline std::vector<double> products(std::span<const double> a, std::span<const double> b) {
    std::vector<double> result(a.begin(), a.end());
    for (std::size_t r = 0; r < result.size(); ++r) result[r] *= b[r];
    return result;
}

// Makes weights into probabilities, and returns what they summed to.
inline double normalise(std::span<double> weights) {
    const double sum = std::accumulate(weights.begin(), weights.end(), 0.0);
    for (double& weight : weights) weight /= sum;
    return sum;
}

// Every individual gets at least one row, and fewer than 1 / least_genotype_prior. There must be
// a locus.
MultilocusGenotypes compute_genotype_priors(const GenotypeModel& genotypes, const QtlCoding& coding,
                                            std::span<const QtlProbabilities> loci);

// For each term of a model, its coefficient in every row.
using Design = std::vector<std::vector<double>>;

Design design_coefficients(const MimModel& model, const QtlCoding& coding,
                           const MultilocusGenotypes& rows);

// By row: the sum over the terms of effect times coefficient. There must be a term.
std::vector<double> genotypic_values(const MimModel& model, const Design& design);

// By individual: the sum over its rows of probability times value.
std::vector<double> expected_values(const MultilocusGenotypes& rows,
                                    std::span<const double> probabilities,
                                    std::span<const double> values);

}  // namespace vintara
