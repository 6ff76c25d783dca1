// The multilocus genotypes that the individuals may have at the QTL of a model, their prior
// probabilities, and the design coefficients that they give each term.
#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <vector>

#include "genotype/probabilities.h"
#include "multiple_interval/model.h"
#include "numeric/kernels.h"

namespace vintara {

// A multilocus genotype that is no more probable than this is left out.
inline constexpr double least_genotype_prior = 0.001;

// When the genotypes that remain hold no more than this share of an individual's probability, they
// misrepresent it, and a sample of all its genotypes takes their place.
inline constexpr double insufficient_share = 0.5;
inline constexpr int sampled_genotypes = 256;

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

// The genotypes at all QTL of a model, two bits for each. QTL l, counted from 0, has those from
// bit 2 l on.
using MultilocusCode = std::uint64_t;

// One row for each genotype of each individual; individuals and rows count from 0.
struct MultilocusGenotypes {
    std::size_t qtl_count = 0;
    std::vector<std::size_t> first_row;  // of each individual, and last the number of rows
    std::vector<MultilocusCode> codes;   // by row
    std::vector<double> priors;          // by row; those of an individual sum to 1
    std::vector<double> kept_share;      // by individual: the probability of the listed genotypes

    // The genotypes of each individual at all QTL but the last, kept from the last listing: a
    // search moves the last QTL from one fit to the next, and the others keep their probabilities.
    struct Prefix {
        std::vector<const MarkerNode*> nodes;          // by QTL
        std::vector<std::vector<Vector3>> by_pattern;  // by QTL
        std::vector<std::size_t> first;                // of each individual, and last the size
        std::vector<MultilocusCode> codes;
        std::vector<double> priors;
    } prefix;
};

// A search makes thousands of fits, so the next two write into records whose memory is used again.

// Every individual gets at least one row, and fewer than 1 / least_genotype_prior. There must be
// a locus.
void compute_genotype_priors(const QtlCoding& coding, std::span<const QtlProbabilities> loci,
                             MultilocusGenotypes& rows);

// For each term of a model, its coefficient in every row.
using Design = std::vector<std::vector<Coefficient>>;

void set_design_coefficients(const MimModel& model, const QtlCoding& coding,
                             const MultilocusGenotypes& rows, Design& design);

// Adds to each row its genotypic value: the sum over the terms of effect times coefficient.
void add_genotypic_values(const MimModel& model, const Design& design, std::span<double> by_row);

// By individual: the sum over its rows of probability times value.
std::vector<double> expected_values(const MultilocusGenotypes& rows,
                                    std::span<const double> probabilities,
                                    std::span<const double> values);

}  // namespace vintara
