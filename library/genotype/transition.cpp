/*
 * Derives genotype frequencies at one locus and the conditional probabilities between two loci
 * from the type of cross, its generation and the recombination fraction. The public functions
 * first ask whether the cross is covered, then choose a formula by cross and test cross; the
 * helpers turn a recombinant share into a matrix. Priors and transition matrices must describe the
 * same population, since a chain along the chromosome starts from the one and is carried on by the
 * other. Marker codes enter by striking out genotypes, and a last matrix leads from genotyped
 * individuals to the descendants that show the trait.
 */
#include "genotype/transition.h"

#include <algorithm>
#include <cmath>

#include "genetics/individual.h"

namespace vintara {
namespace {

// A cross to a parent: its homozygote and the heterozygote change into each other with these
// probabilities.
Matrix3 backcross_matrix(bool is_to_p1, double from_homozygote, double from_heterozygote) {
    const Genotype homozygote = is_to_p1 ? QQ : qq;
    // The row and column of the other homozygote stay 0, as the cross cannot produce it.
    Matrix3 m{};
    m[homozygote][homozygote] = 1.0 - from_homozygote;
    m[homozygote][Qq] = from_homozygote;
    m[Qq][homozygote] = from_heterozygote;
    m[Qq][Qq] = 1.0 - from_heterozygote;
    return m;
}

// The other parent's allele survives at both loci only if none of t meioses parts them.
Matrix3 repeated_backcross_matrix(bool is_to_p1, double r, int t) {
    const double parted = t == 1 ? r : 1.0 - std::pow(1.0 - r, t);
    // Dividing by 2^t - 1 balances the flow between the classes, whose shares are 1 - 2^-t and
    // 2^-t. For t = 2 and r = 0.1, parted is 0.19 and a homozygote changes with 0.0633; 0.75 *
    // 0.0633 equals 0.25 * 0.19.
    return backcross_matrix(is_to_p1, parted / (std::pow(2.0, t) - 1.0), parted);
}

// The share of recombinants among the gametes of random-mated generation t, the F1 being 1.
double recombinants_after_random_mating(double r, int t) {
    // Each further generation shrinks the distance from one half by the factor 1 - r. With r =
    // 0.1, generation 2 gives (1 - 0.9 * 0.8) / 2 = 0.14.
    return t == 1 ? r : (1.0 - std::pow(1.0 - r, t - 1) * (1.0 - 2.0 * r)) / 2.0;
}

// The same for selfed generation t.
double recombinants_after_selfing(double r, int t) {
    // For t = 1 this reduces to r; with growing t it approaches 2r / (1 + 2r).
    return 2.0 * r * (1.0 - std::pow(0.5 - r, t)) / (1.0 + 2.0 * r);
}

// Two independent gametes, each recombinant with probability r.
Matrix3 random_union_matrix(double r) {
    const double s = 1.0 - r;
    // A heterozygote stays one when both gametes recombine or neither does, hence r * r + s * s.
    // For r = 0.1 the middle row is 0.09, 0.82, 0.09.
    return {{{s * s, 2 * r * s, r * r}, {r * s, r * r + s * s, r * s}, {r * r, 2 * r * s, s * s}}};
}

Matrix3 random_mating_matrix(const CrossType& cross, double r) {
    if (!is_test_cross_to_parent(cross)) {
        // Individuals of one generation arise from gametes of the generation before, hence the 1
        // taken off. In a test cross the gametes come from the generation itself.
        return random_union_matrix(recombinants_after_random_mating(r, cross.cross_gen - 1));
    }
    const double recombinants = recombinants_after_random_mating(r, cross.cross_gen);
    return backcross_matrix(cross.test_cross == TestCross::to_p1, recombinants, recombinants);
}

Matrix3 inbred_line_matrix(double r, int generation) {
    const double change = inbred_line_fraction(r, generation);
    return {{{1.0 - change, 0, change}, {0, 0, 0}, {change, 0, 1.0 - change}}};
}

// Generations of selfing between the genotyped individuals and those that show the trait.
int selfed_trait_generations(const CrossType& cross) {
    const bool has_later_trait =
        cross.test_cross == TestCross::to_line || cross.test_cross == TestCross::design_iii;
    const bool is_later = cross.test_cross_gen > cross.cross_gen;
    return cross.cross == CrossCode::selfed && has_later_trait && is_later
               ? cross.test_cross_gen - cross.cross_gen
               : 0;
}

bool is_allowed(Genotype genotype, int code) {
    switch (code) {
        case analysis_code::QQ: return genotype == QQ;
        case analysis_code::Qq: return genotype == Qq;
        case analysis_code::qq: return genotype == qq;
        case analysis_code::not_QQ: return genotype != QQ;
        case analysis_code::not_qq: return genotype != qq;
        // Codes not listed, a missing one among them, rule out nothing.
        default: return true;
    }
}

}  // namespace

Vector3 matrix3_times_vector(const Matrix3& m, const Vector3& v) {
    const auto times_v = [&v](const Vector3& row) {
        return row[QQ] * v[QQ] + row[Qq] * v[Qq] + row[qq] * v[qq];
    };
    return {times_v(m[QQ]), times_v(m[Qq]), times_v(m[qq])};
}

// c must be neither a nor b, whose entries are still read while c is written. It must hold zeros
// beforehand if the plain product is wanted.
void add_matrix3_product(Matrix3& c, const Matrix3& a, const Matrix3& b) {
    for (int i = 0; i < 3; ++i) {
        for (int j = 0; j < 3; ++j) {
            c[i][j] += a[i][QQ] * b[QQ][j] + a[i][Qq] * b[Qq][j] + a[i][qq] * b[qq][j];
        }
    }
}

bool has_genotype_probabilities(const CrossType& cross) {
    switch (cross.cross) {
        case CrossCode::backcross_p1:
        case CrossCode::backcross_p2: return cross.cross_gen >= 1;
        case CrossCode::selfed:
        case CrossCode::random_mated:
            if (is_test_cross_to_parent(cross)) return cross.cross_gen >= 1;
            // Generation 1 is the F1, all heterozygous, for which the selfing formula would divide
            // by 0. The last condition also excludes random-mated crosses to a line, since their
            // count of selfed generations is 0.
            return cross.cross_gen >= 2 &&
                   (cross.test_cross != TestCross::to_line || selfed_trait_generations(cross) > 0);
        case CrossCode::inbred: return true;
        default: return false;
    }
}

Vector3 genotype_priors(const CrossType& cross) {
    if (!has_genotype_probabilities(cross)) return {};
    // A test cross to a parent settles the frequencies whatever the generation, so it is looked at
    // before the cross itself.
    if (cross.test_cross == TestCross::to_p1) return {0.5, 0.5, 0.0};
    if (cross.test_cross == TestCross::to_p2) return {0.0, 0.5, 0.5};
    const double halved = std::pow(0.5, cross.cross_gen);
    switch (cross.cross) {
        case CrossCode::backcross_p1: return {1.0 - halved, halved, 0.0};
        case CrossCode::backcross_p2: return {0.0, halved, 1.0 - halved};
        // Generation 3 gives 0.375, 0.25, 0.375.
        case CrossCode::selfed: return {0.5 - halved, 2.0 * halved, 0.5 - halved};
        case CrossCode::random_mated: return {0.25, 0.5, 0.25};
        default: return {0.5, 0.0, 0.5};
    }
}

bool can_produce(const CrossType& cross, int code) {
    return can_produce_together(cross, std::span(&code, 1));
}

bool can_produce_together(const CrossType& cross, std::span<const int> codes) {
    if (!has_genotype_probabilities(cross)) return true;
    const Vector3 priors = genotype_priors(cross);
    // The codes must agree on a single genotype. Among inbred lines not_QQ and not_qq are each
    // possible alone, but together they leave only Qq, whose prior is 0.
    return std::ranges::any_of(std::array{QQ, Qq, qq}, [&](Genotype genotype) {
        return priors[genotype] > 0.0 && std::ranges::all_of(codes, [genotype](int code) {
                   return is_allowed(genotype, code);
               });
    });
}

Matrix3 transition_matrix(const CrossType& cross, double r) {
    if (!has_genotype_probabilities(cross)) return {};
    const int t = cross.cross_gen;
    switch (cross.cross) {
        case CrossCode::selfed:
            if (is_test_cross_to_parent(cross)) {
                return test_cross_transition_matrix(r, t, cross.test_cross);
            }
            return selfing_transition_matrix(r, t);
        case CrossCode::random_mated: return random_mating_matrix(cross, r);
        case CrossCode::inbred: return inbred_line_matrix(r, t);
        // Only the two backcrosses get here, as the check above has returned for any cross without
        // a case.
        default: return repeated_backcross_matrix(cross.cross == CrossCode::backcross_p1, r, t);
    }
}

// After Haldane and Waddington (1931), arranged so that no power of two overflows.
Matrix3 selfing_transition_matrix(double r, int t) {
    if (t == 2) return random_union_matrix(r);
    const double heterozygotes = std::pow(0.5, t - 1);
    const double stays_heterozygous = std::pow(1.0 - 2.0 * r * (1.0 - r), t - 1);
    // The same balance of flows as between the classes of a backcross: heterozygotes that change,
    // spread over the share of homozygotes.
    const double to_heterozygote =
        heterozygotes * (1.0 - stays_heterozygous) / (1.0 - heterozygotes);
    // Recombinant haplotypes occur with one, both or neither of the two loci heterozygous.
    const double with_one = heterozygotes * (1.0 - stays_heterozygous);
    // The power of 0.5 - r is the excess of parental over recombinant double heterozygotes; taking
    // it from their total and halving leaves the recombinant ones.
    const double with_both = (heterozygotes * stays_heterozygous - std::pow(0.5 - r, t - 1)) / 2.0;
    const double with_neither = recombinants_after_selfing(r, t - 1) - with_one - with_both;
    // Rounding can leave a tiny negative difference when r is near 0. For t = 3 and r = 0.1,
    // with_neither is 0.14 - 0.0819 - 0.00405 = 0.05405, and to_other is 0.0721.
    const double to_other = std::max(0.0, with_neither / (1.0 - heterozygotes));
    const double stays = 1.0 - to_heterozygote - to_other;
    const double to_homozygote = (1.0 - stays_heterozygous) / 2.0;
    return {{{stays, to_heterozygote, to_other},
             {to_homozygote, stays_heterozygous, to_homozygote},
             {to_other, to_heterozygote, stays}}};
}

Matrix3 test_cross_transition_matrix(double r, int t, TestCross parent) {
    const double recombinants = recombinants_after_selfing(r, t);
    return backcross_matrix(parent == TestCross::to_p1, recombinants, recombinants);
}

void multiply_transition_matrix(Matrix3& m, const Matrix3& t, int code) {
    Matrix3 product{};
    add_matrix3_product(product, m, t);
    for (const Genotype genotype : {QQ, Qq, qq}) {
        if (is_allowed(genotype, code)) continue;
        // The rows are not rescaled, so what remains in them is the joint probability of the
        // genotypes and the codes met so far.
        for (Vector3& row : product) row[genotype] = 0.0;
    }
    m = product;
}

Matrix3 propagation_matrix(const CrossType& cross, int half) {
    const double h = std::pow(0.5, selfed_trait_generations(cross));
    // Each selfing halves the heterozygotes: one generation makes the middle row 0.25, 0.5, 0.25,
    // and none makes the matrix the identity.
    const Matrix3 selfing{{{1, 0, 0}, {(1.0 - h) / 2.0, h, (1.0 - h) / 2.0}, {0, 0, 1}}};
    if (cross.cross != CrossCode::selfed || cross.test_cross != TestCross::design_iii) {
        return selfing;
    }

    constexpr Matrix3 to_p1{{{1, 0, 0}, {0.5, 0.5, 0}, {0, 1, 0}}};
    constexpr Matrix3 to_p2{{{0, 1, 0}, {0, 0.5, 0.5}, {0, 0, 1}}};
    Matrix3 product{};
    // Selfing comes first and the cross to the parent second, so the order of the factors matters.
    add_matrix3_product(product, selfing, half == 2 ? to_p2 : to_p1);
    return product;
}

}  // namespace vintara
