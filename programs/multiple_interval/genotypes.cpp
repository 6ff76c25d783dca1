/*
 * Lists the multilocus genotypes of each individual with their prior probabilities, and turns them
 * into design columns and genotypic values. qtl_genotype_probs comes first, as
 * compute_genotype_priors builds the rows from its loci; set_design_coefficients then decodes
 * those rows. The genotypes over all QTL but the last are kept in the rows' prefix, so a call that
 * changes just the last QTL extends them by one step. Loci and prefix carry over between calls,
 * and so must stay with one sample and one coding.
 */
#include "multiple_interval/genotypes.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <functional>
#include <memory>
#include <numeric>

#include "frame/parameter_check.h"
#include "numeric/kernels.h"

namespace vintara {
namespace {

// Two bits for each QTL, by its place l in the model: a genotype of value 2 at l = 3 becomes 2 <<
// 6 = 128.
constexpr MultilocusCode code_of(Genotype genotype, std::size_t l) {
    return MultilocusCode{genotype} << 2 * l;
}

// The genotypes of one individual, with their probabilities.
struct GenotypeList {
    // Kept products each exceed least_genotype_prior and sum to at most 1, so there are fewer than
    // its reciprocal: a threshold of 0.01 would allow no more than 100.
    static constexpr std::size_t most = 1.0 / least_genotype_prior;
    std::size_t size = 0;
    std::array<MultilocusCode, most + 3> codes;  // with room to try the three classes of a QTL
    std::array<double, most + 3> priors;
};

// Each genotype so far goes on with every class of QTL l. Further QTL can only lower a product, so
// one that is too improbable is dropped at once: few of the 3^q genotypes are ever visited.
void extend_genotypes(const GenotypeList& list, std::size_t l, const QtlCoding& coding,
                      Vector3 probabilities, GenotypeList& longer) {
    std::size_t size = 0;
    // The bound on size keeps the writes inside the arrays even if rounding lets in one too many:
    // a pass that starts at `most` reaches index most + 2, the last.
    for (std::size_t k = 0, count = list.size; k < count && size <= GenotypeList::most; ++k) {
        const MultilocusCode code = list.codes[k];
        const double product = list.priors[k];
        for (const Genotype genotype : coding.classes) {
            const double prior = product * probabilities[genotype];
            longer.codes[size] = code | code_of(genotype, l);
            longer.priors[size] = prior;
            // Size moves on only past a product that is kept, so the next one overwrites a
            // rejected one. With a threshold of 0.01, the products 0.5, 0.005 and 0.3 leave 0.5
            // and 0.3.
            size += prior > least_genotype_prior;
        }
    }
    longer.size = size;
}

const Vector3& probabilities_of(const QtlProbabilities& locus, std::size_t individual) {
    return locus.by_pattern[locus.flanks.pattern_of[individual]];
}

// Individual j's genotypes at QTL `from` on, continuing lists[0]. Returns the list that holds
// them.
GenotypeList& extend_over(const QtlCoding& coding, std::span<const QtlProbabilities> loci,
                          std::size_t from, std::size_t j, std::array<GenotypeList, 2>& lists) {
    // The two lists take turns as source and target, as extend_genotypes must not write over what
    // it still reads. Three QTL fill lists 1, 0 and 1; with none to add, lists[0] comes back
    // unchanged.
    std::size_t in = 0;
    for (std::size_t l = from; l < loci.size(); ++l, in = 1 - in) {
        extend_genotypes(lists[in], l, coding, probabilities_of(loci[l], j), lists[1 - in]);
    }
    return lists[in];
}

// Compares the probabilities exactly, so even a slight change at an earlier QTL calls for a new
// prefix. The node stands for the flanks, which holds while the sample is the same.
bool has_prefix_of(const MultilocusGenotypes::Prefix& prefix,
                   std::span<const QtlProbabilities> loci, std::size_t individuals) {
    if (prefix.nodes.size() + 1 != loci.size() || prefix.first.size() != individuals + 1) {
        return false;
    }
    for (std::size_t l = 0; l < prefix.nodes.size(); ++l) {
        if (prefix.nodes[l] != loci[l].node || prefix.by_pattern[l] != loci[l].by_pattern) {
            return false;
        }
    }
    return true;
}

void list_prefixes(const QtlCoding& coding, std::span<const QtlProbabilities> loci,
                   std::size_t individuals, MultilocusGenotypes::Prefix& prefix) {
    const std::span<const QtlProbabilities> all_but_last = loci.first(loci.size() - 1);
    prefix.nodes.clear();
    prefix.by_pattern.clear();
    for (const QtlProbabilities& locus : all_but_last) {
        prefix.nodes.push_back(locus.node);
        prefix.by_pattern.push_back(locus.by_pattern);
    }
    prefix.first = {0};
    prefix.codes.clear();
    prefix.priors.clear();
    auto lists = std::make_unique<std::array<GenotypeList, 2>>();
    for (std::size_t j = 0; j < individuals; ++j) {
        // One genotype without any QTL, of probability 1, from which the products grow. For a
        // model of one QTL it is the whole prefix.
        GenotypeList& start = (*lists)[0];
        start.size = 1;
        start.codes[0] = 0;
        start.priors[0] = 1.0;
        const GenotypeList& list = extend_over(coding, all_but_last, 0, j, *lists);
        prefix.codes.insert(prefix.codes.end(), list.codes.begin(), list.codes.begin() + list.size);
        prefix.priors.insert(prefix.priors.end(), list.priors.begin(),
                             list.priors.begin() + list.size);
        prefix.first.push_back(prefix.codes.size());
    }
}

// Adds the rows of individual j, unless they hold too little of its probability. Returns that
// share.
double list_genotypes(const QtlCoding& coding, std::span<const QtlProbabilities> loci,
                      std::size_t j, std::array<GenotypeList, 2>& lists,
                      MultilocusGenotypes& rows) {
    const MultilocusGenotypes::Prefix& prefix = rows.prefix;
    GenotypeList& start = lists[0];
    start.size = prefix.first[j + 1] - prefix.first[j];
    std::copy_n(&prefix.codes[prefix.first[j]], start.size, start.codes.begin());
    std::copy_n(&prefix.priors[prefix.first[j]], start.size, start.priors.begin());
    GenotypeList& list = extend_over(coding, loci, loci.size() - 1, j, lists);

    const std::span priors(list.priors.data(), list.size);
    const double share = std::accumulate(priors.begin(), priors.end(), 0.0);
    // Too small a share adds no rows, and compute_genotype_priors makes the same comparison to
    // sample instead, so the two must agree. Otherwise the priors are scaled to sum to 1: 0.6 and
    // 0.3 become 2/3 and 1/3.
    if (share <= insufficient_share) return share;
    for (double& prior : priors) prior /= share;
    rows.priors.insert(rows.priors.end(), priors.begin(), priors.end());
    rows.codes.insert(rows.codes.end(), list.codes.begin(), list.codes.begin() + list.size);
    return share;
}

// The first class at which the running sum of the probabilities exceeds u, with 0 <= u < 1.
Genotype genotype_at_quantile(const QtlCoding& coding, const Vector3& probabilities, double u) {
    // Probabilities 0.25, 0.5 and 0.25 with u = 0.6 leave 0.35 and then -0.15, so the second class
    // is taken. If rounding keeps u from going below 0, the last class stands in.
    for (const Genotype genotype : coding.classes) {
        u -= probabilities[genotype];
        if (u < 0.0) return genotype;
    }
    return coding.classes.back();
}

// Rows of equal weight, spread evenly over the genotypes without a random draw: the multiples of
// the square roots of different primes have fractional parts that are uniform and independent.
void sample_genotypes(const QtlCoding& coding, std::span<const QtlProbabilities> loci,
                      std::size_t j, MultilocusGenotypes& rows) {
    constexpr std::array<int, max_fitted_qtl> primes{2,  3,  5,  7,  11, 13, 17, 19, 23, 29,
                                                     31, 37, 41, 43, 47, 53, 59, 61, 67};
    std::array<MultilocusCode, sampled_genotypes> codes{};
    for (std::size_t l = 0; l < loci.size(); ++l) {
        const Vector3& probabilities = probabilities_of(loci[l], j);
        const double root = std::sqrt(primes[l]);
        for (int r = 1; r <= sampled_genotypes; ++r) {
            const double u = r * root - std::floor(r * root);
            codes[r - 1] |= code_of(genotype_at_quantile(coding, probabilities, u), l);
        }
    }
    rows.codes.insert(rows.codes.end(), codes.begin(), codes.end());
    // Codes and priors had equal lengths before, so this weighs just the new rows. A genotype may
    // fill several of them, and their weights add up.
    rows.priors.resize(rows.codes.size(), 1.0 / sampled_genotypes);
}

// The coefficient of a term is the product of one factor for each of its QTL.
std::array<Vector3, 2> design_factors(TermType type, const QtlCoding& coding) {
    const Vector3& a = coding.additive;
    const Vector3& d = coding.dominance;
    switch (type) {
        case TermType::A: return {a};
        case TermType::D: return {d};
        case TermType::AA: return {a, a};
        case TermType::AD: return {a, d};
        case TermType::DA: return {d, a};
        default: return {d, d};
    }
}

}  // namespace

// Coefficients are indexed by genotype, and a class that is not listed has 0. In a backcross the
// two classes lie 1 apart, so the additive effect of a lone QTL is their whole difference;
// elsewhere the homozygotes lie 2 apart and it is half.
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
        // Flanks are found again only when the QTL has changed interval, but the probabilities on
        // each call, since its position within the interval may differ.
        if (node != loci[l].node) loci[l] = {node, interval_flanks(genotypes, sample, *node)};
        loci[l].by_pattern = pattern_genotype_probs(genotypes, loci[l].flanks,
                                                    insert_pseudo_marker(genotypes, *node, record));
    }
}

void compute_genotype_priors(const QtlCoding& coding, std::span<const QtlProbabilities> loci,
                             MultilocusGenotypes& rows) {
    const IntervalFlanks& any_flanks = loci.front().flanks;
    rows.qtl_count = loci.size();
    rows.first_row = {0};
    rows.codes.clear();
    rows.priors.clear();
    rows.kept_share.resize(any_flanks.pattern_of.size());
    if (!has_prefix_of(rows.prefix, loci, rows.kept_share.size())) {
        list_prefixes(coding, loci, rows.kept_share.size(), rows.prefix);
    }
    auto lists = std::make_unique<std::array<GenotypeList, 2>>();
    for (std::size_t j = 0; j < rows.kept_share.size(); ++j) {
        rows.kept_share[j] = list_genotypes(coding, loci, j, *lists, rows);
        if (rows.kept_share[j] <= insufficient_share) sample_genotypes(coding, loci, j, rows);
        rows.first_row.push_back(rows.priors.size());
    }
}

void set_design_coefficients(const MimModel& model, const QtlCoding& coding,
                             const MultilocusGenotypes& rows, Design& design) {
    const auto set_column = [&](int qtl, const Vector3& factor, std::vector<Coefficient>& x) {
        x.resize(rows.codes.size());
        // The shift matches that of code_of, so a QTL counts by its place in model.qtls, not by
        // its number.
        decode_column(rows.codes, 2 * qtl_index(model, qtl), factor, x);
    };
    design.resize(model.terms.size());
    std::vector<Coefficient> second_x;
    for (std::size_t u = 0; u < design.size(); ++u) {
        const ModelTerm& term = model.terms[u];
        const auto [first_factor, second_factor] = design_factors(term.type, coding);
        set_column(term.qtl, first_factor, design[u]);
        if (!is_epistatic(term)) continue;
        set_column(term.qtl2, second_factor, second_x);
        std::ranges::transform(design[u], second_x, design[u].begin(), std::multiplies());
    }
}

// Adds to what by_row holds, so a caller that wants the genotypic values alone starts from zeros.
void add_genotypic_values(const MimModel& model, const Design& design, std::span<double> by_row) {
    for (std::size_t u = 0; u < design.size(); ++u) {
        add_scaled_vector(model.terms[u].effect, design[u], by_row);
    }
}

// Gives a mean for each individual provided that its probabilities sum to 1, as the normalised
// priors do.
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
