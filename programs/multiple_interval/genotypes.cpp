#include "multiple_interval/genotypes.h"

#include <algorithm>
#include <array>

#include "frame/parameter_check.h"
#include "numeric/kernels.h"

namespace vintara {
namespace {

// The listing of one individual's genotypes.
struct Listing {
    const QtlCoding& coding;
    MultilocusGenotypes& rows;
    std::array<Vector3, max_fitted_qtl> probabilities{};  // at each QTL
    std::array<std::uint8_t, max_fitted_qtl> codes{};     // of the genotype in hand
};

void add_row(Listing& listing, double prior) {
    MultilocusGenotypes& rows = listing.rows;
    for (std::size_t l = 0; l < rows.qtl_count; ++l) rows.codes.push_back(listing.codes[l]);
    rows.priors.push_back(prior);
}

// Depth first from QTL l on. Further QTL can only lower the product, so a branch ends as soon as
// it is too improbable: few of the 3^q genotypes are ever visited.
void list_genotypes(Listing& listing, std::size_t l, double product) {
    if (l == listing.rows.qtl_count) return add_row(listing, product);
    for (const Genotype genotype : listing.coding.classes) {
        const double prior = product * listing.probabilities[l][genotype];
        if (prior <= least_genotype_prior) continue;
        listing.codes[l] = genotype;
        list_genotypes(listing, l + 1, prior);
    }
}

// Where the cross cannot produce the individual's markers, its genotype frequencies stand in.
void list_most_probable_genotype(Listing& listing, const Vector3& frequencies) {
    for (std::size_t l = 0; l < listing.rows.qtl_count; ++l) {
        const Vector3& given_markers = listing.probabilities[l];
        const Vector3& p = given_markers == Vector3{} ? frequencies : given_markers;
        listing.codes[l] =
            std::ranges::max(listing.coding.classes, {}, [&p](Genotype g) { return p[g]; });
    }
    add_row(listing, 1.0);
}

Vector3 genotype_frequencies(const GenotypeModel& genotypes, int half) {
    constexpr Vector3 no_markers{1.0, 1.0, 1.0};
    return cond_prob(genotypes.propagation[half], genotypes.priors, no_markers, no_markers).value();
}

// The coefficient of a term is the product of one factor for each of its QTL.
std::array<Vector3, 2> design_factors(TermType type, const QtlCoding& coding) {
    constexpr Vector3 one{1.0, 1.0, 1.0};
    const Vector3& a = coding.additive;
    const Vector3& d = coding.dominance;
    switch (type) {
        case TermType::A: return {a, one};
        case TermType::D: return {d, one};
        case TermType::AA: return {a, a};
        case TermType::AD: return {a, d};
        case TermType::DA: return {d, a};
        default: return {d, d};
    }
}

}  // namespace

QtlCoding qtl_coding(const CrossType& cross) {
    switch (effective_cross(cross)) {
        case CrossCode::backcross_p1: return {{Qq, QQ}, {0.5, -0.5, 0.0}, {}};
        case CrossCode::backcross_p2: return {{qq, Qq}, {0.0, 0.5, -0.5}, {}};
        case CrossCode::inbred: return {{qq, QQ}, {1.0, 0.0, -1.0}, {}};
        default: return {{qq, Qq, QQ}, {1.0, 0.0, -1.0}, {-0.5, 0.5, -0.5}};
    }
}

void qtl_genotype_probs(const GenotypeModel& genotypes, const MarkerList& list,
                        const Sample& sample, const MimModel& model,
                        std::vector<QtlProbabilities>& loci) {
    loci.resize(model.qtls.size());
    for (std::size_t l = 0; l < loci.size(); ++l) {
        const QtlRecord& record = model.qtls[l].record;
        const MarkerNode* const node = find_interval_node(list, record.chrom, record.marker);
        if (node != loci[l].node) loci[l] = {node, interval_flanks(genotypes, sample, *node)};
        loci[l].by_pattern = pattern_genotype_probs(genotypes, loci[l].flanks,
                                                    insert_pseudo_marker(genotypes, *node, record));
    }
}

MultilocusGenotypes compute_genotype_priors(const GenotypeModel& genotypes, const QtlCoding& coding,
                                            std::span<const QtlProbabilities> loci) {
    MultilocusGenotypes rows{.qtl_count = loci.size(), .first_row = {0}};
    Listing listing{coding, rows};
    const IntervalFlanks& any_flanks = loci.front().flanks;
    for (std::size_t j = 0; j < any_flanks.pattern_of.size(); ++j) {
        for (std::size_t l = 0; l < loci.size(); ++l) {
            listing.probabilities[l] = loci[l].by_pattern[loci[l].flanks.pattern_of[j]];
        }
        list_genotypes(listing, 0, 1.0);
        rows.kept_share.push_back(normalise(std::span(rows.priors).subspan(rows.first_row[j])));
        if (rows.kept_share[j] == 0.0) {
            const int half = any_flanks.patterns[any_flanks.pattern_of[j]].half;
            list_most_probable_genotype(listing, genotype_frequencies(genotypes, half));
        }
        rows.first_row.push_back(rows.priors.size());
    }
    return rows;
}

Design design_coefficients(const MimModel& model, const QtlCoding& coding,
                           const MultilocusGenotypes& rows) {
    Design design;
    for (const ModelTerm& term : model.terms) {
        const auto [first_factor, second_factor] = design_factors(term.type, coding);
        const int first = qtl_index(model, term.qtl);
        const int second = is_epistatic(term) ? qtl_index(model, term.qtl2) : first;
        std::vector<double>& x = design.emplace_back(rows.priors.size());
        for (std::size_t r = 0; r < x.size(); ++r) {
            const std::uint8_t* const codes = &rows.codes[r * rows.qtl_count];
            x[r] = first_factor[codes[first]] * second_factor[codes[second]];
        }
    }
    return design;
}

std::vector<double> genotypic_values(const MimModel& model, const Design& design) {
    std::vector<double> values(design.front().size());
    for (std::size_t u = 0; u < design.size(); ++u) {
        add_scaled_vector(model.terms[u].effect, design[u], values);
    }
    return values;
}

std::vector<double> expected_values(const MultilocusGenotypes& rows,
                                    std::span<const double> probabilities,
                                    std::span<const double> values) {
    std::vector<double> sums(rows.kept_share.size());
    for (std::size_t j = 0; j < sums.size(); ++j) {
        for (std::size_t r = rows.first_row[j]; r < rows.first_row[j + 1]; ++r) {
            sums[j] += probabilities[r] * values[r];
        }
    }
    return sums;
}

}  // namespace vintara
