/*
 * Translates marker genotypes between stored and analysis codes, judges trait tokens, and picks or
 * reorders individuals by what they hold. classify_markers and is_genotype expect stored codes, so
 * they belong before recode_marker_codes or after restore_marker_codes. A sample is a list of
 * pointers into the array of individuals, which must outlive it and must not be reordered while
 * the sample is in use.
 */
#include "genetics/individual.h"

#include <utility>

#include "base/notice.h"
#include "base/text.h"

namespace vintara {
namespace {

int analysis_code_of(int stored) {
    switch (stored) {
        case stored_code::aa: return analysis_code::qq;
        case stored_code::aA:
        case stored_code::Aa: return analysis_code::Qq;
        case stored_code::AA: return analysis_code::QQ;
        case stored_code::not_AA: return analysis_code::not_QQ;
        case stored_code::not_aa: return analysis_code::not_qq;
        default: return analysis_code::missing;
    }
}

// Both heterozygote phases share one analysis code, so the phase is lost on the way back: a stored
// 2 becomes 0 and then 1.
int stored_code_of(int code) {
    switch (code) {
        case analysis_code::qq: return stored_code::aa;
        case analysis_code::Qq: return stored_code::aA;
        case analysis_code::QQ: return stored_code::AA;
        case analysis_code::not_QQ: return stored_code::not_AA;
        case analysis_code::not_qq: return stored_code::not_aa;
        default: return analysis_code::missing;
    }
}

void translate_codes(Matrix<int>& genotypes, int (*translate)(int)) {
    for (Array<int>& chromosome : genotypes) {
        for (int& code : chromosome) code = translate(code);
    }
}

// Everyone counts, even individuals with keep false. The last dominant code met decides the class,
// whatever codominant codes stand beside it. With 24 typed individuals the marker is sparsely
// typed, with 25 it gets its class.
int class_of_marker(const Individuals& individuals, int chrom, int marker) {
    constexpr int fewest_typed = 25;
    constexpr int also_not_aa = 13;  // counts here, although the analyses take it as missing
    int type = marker_class::codominant;
    int typed = 0;
    for (const Individual& individual : individuals) {
        const int code = individual.markers[chrom][marker];
        if (code == stored_code::not_AA) type = marker_class::a_dominant;
        if (code == stored_code::not_aa || code == also_not_aa) type = marker_class::A_dominant;
        if (analysis_code_of(code) != analysis_code::missing || code == also_not_aa) ++typed;
    }
    return typed < fewest_typed ? marker_class::sparsely_typed : type;
}

}  // namespace

bool is_missing_mark(std::string_view token) {
    return token == "." || token == "-" || token == "--" || token == "?" || token == "NA" ||
           token == "-1";
}

bool looks_like_value(std::string_view token) {
    return is_missing_mark(token) || parse_real(token);
}

bool is_genotype(int stored) {
    return analysis_code_of(stored) != analysis_code::missing;
}

double parse_trait_value(const InputFile& file, std::string_view token) {
    const std::optional<double> value = parse_real(token);
    if (!value && !is_missing_mark(token)) {
        note_token("trait values that are no number, taken as missing", file, token);
    }
    // The suite keeps its missing values there, so a trait measured around -1e6 would lose values.
    if (value && !has_value(*value)) {
        note_token(
            "trait values of -1000000 or less, which stand for missing ones, taken as missing",
            file, token);
    }
    // A number at or below -1000000 is returned unchanged, and has_value then reads it as missing.
    // The token -1 is a missing mark but also a number, so here it stays the value -1.
    return value.value_or(missing_trait);
}

Individuals alloc_individuals(int n, const GeneticMap& map) {
    const Individual blank{.markers = marker_matrix(map, stored_code::untyped),
                           .traits = Array<double>(1, map.ntraits, missing_trait),
                           .other_traits = Array<std::string>(1, map.nother, missing_category)};
    Individuals individuals(1, n, blank);
    for (int i = 1; i <= n; ++i) individuals[i].number = i;
    return individuals;
}

Sample kept_individuals(const Individuals& individuals) {
    Sample sample;
    for (const Individual& individual : individuals) {
        if (individual.keep) sample.push_back(&individual);
    }
    return sample;
}

// Unlike kept_individuals, this pays no heed to keep.
Sample individuals_with_value(const Individuals& individuals, int trait) {
    Sample sample;
    for (const Individual& individual : individuals) {
        if (has_value(individual.traits[trait])) sample.push_back(&individual);
    }
    return sample;
}

Array<double> values_of_trait(const Sample& sample, int trait) {
    Array<double> values;
    for (const Individual* individual : sample) values.push_back(individual->traits[trait]);
    return values;
}

// Must run only once on the same genotypes: a second pass would take QQ, now 1, for aA and turn it
// into Qq.
void recode_marker_codes(Matrix<int>& genotypes) {
    translate_codes(genotypes, analysis_code_of);
}

void restore_marker_codes(Matrix<int>& genotypes) {
    translate_codes(genotypes, stored_code_of);
}

void classify_markers(const Individuals& individuals, GeneticMap& map) {
    for (int c = 1; c <= map.nchrom; ++c) {
        for (int m = 1; m <= map.chrom_markers[c]; ++m) {
            map.marker_type[c][m] = class_of_marker(individuals, c, m);
        }
    }
}

int move_missing_trait_last(int trait, Individuals& individuals) {
    int last = individuals.last();
    while (last >= 1 && !has_value(individuals[last].traits[trait])) --last;
    for (int j = 1; j <= last;) {
        if (has_value(individuals[j].traits[trait])) {
            ++j;
        } else {
            // j stays put, as the individual swapped in may lack the trait too. With values at 1
            // and 3 of 4, last starts at 3, then 2 and 3 change places, and the result is 2.
            std::swap(individuals[j], individuals[last--]);
        }
    }
    return last;
}

}  // namespace vintara
