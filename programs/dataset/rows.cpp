/*
 * Turns genotypes and trait values into text and lays them out in rows for the export formats. The
 * genotype and trait rows both go through write_row, handing it a function that makes the text of
 * one individual, so breaks, separators and the skipping of individuals are handled in one place.
 * A separate check reports traits that fixed decimals would cut too short.
 */
#include "dataset/rows.h"

#include <algorithm>
#include <cmath>

#include "base/notice.h"
#include "base/text.h"

namespace vintara {

const char* genotype_symbol(const GenotypeSymbols& symbols, int code) {
    switch (code) {
        case stored_code::AA: return symbols.AA;
        case stored_code::aA:
        case stored_code::Aa: return symbols.Aa;
        case stored_code::aa: return symbols.aa;
        case stored_code::not_aa: return symbols.not_aa;
        case stored_code::not_AA: return symbols.not_AA;
        default: return symbols.missing;
    }
}

std::string trait_text(double value, const char* missing) {
    // A value brings its own trailing space, but `missing` is used as it stands and must include
    // any space the format needs.
    return has_value(value) ? formatted("%f ", value) : missing;
}

// Of the text of a number, from its first digit that is not 0 on.
std::ptrdiff_t significant_digits(std::string_view number) {
    const std::size_t first = number.find_first_of("123456789");
    if (first == std::string_view::npos) return 0;
    // Later zeros count and the decimal point does not: "0.000050" has 2 digits, "12.500000" has
    // 8.
    return std::ranges::count_if(number.substr(first), is_digit);
}

void note_traits_cut_short(const GeneticMap& map, const Individuals& individuals,
                           TraitDecimals decimals) {
    constexpr std::ptrdiff_t fewest_digits = 3;
    for (int t = 1; t <= map.ntraits; ++t) {
        double largest = 0.0;
        for (const Individual* one : kept_individuals(individuals)) {
            if (has_value(one->traits[t])) largest = std::max(largest, std::abs(one->traits[t]));
        }
        const std::string text = formatted("%.*f", decimals.count, largest);
        // A largest value of 0 means that there were no values or just zeros, so nothing is lost.
        // At six decimals, 0.00005 is written as 0.000050 and reported, while 0.0001234 keeps the
        // digits 123 and passes.
        if (largest == 0.0 || significant_digits(text) >= fewest_digits) continue;
        note_trouble(formatted("traits whose values %s decimals keep to fewer than three "
                               "significant digits",
                               decimals.word),
                     formatted("%s, whose largest value %g is written as %s",
                               quote(map.trait_names[t]).c_str(), largest, text.c_str()));
    }
}

void write_row(const Individuals& individuals, const RowLayout& layout,
               const std::function<std::string(const Individual&)>& text_of, OutputFile& file) {
    // The separator depends on the last kept individual, not the last one: if 3 and 5 of five are
    // dropped, 4 ends the row without a trailing separator. If none is kept, this reaches 0.
    int last_kept = individuals.last();
    while (last_kept >= 1 && !individuals[last_kept].keep) --last_kept;
    std::string row;
    for (int i = 1; i <= individuals.last(); ++i) {
        // Tested before `keep`, so a dropped individual can still cause a break.
        if (i % layout.period == 0) row += layout.line_break;
        if (!individuals[i].keep) continue;
        row += text_of(individuals[i]);
        if (i < last_kept) row += layout.separator;
    }
    write_text(file, row);
}

void write_genotype_row(const Individuals& individuals, MarkerPlace place, const RowLayout& layout,
                        const GenotypeSymbols& symbols, OutputFile& file) {
    const auto symbol = [&](const Individual& individual) {
        return genotype_symbol(symbols, genotype_at(individual, place));
    };
    write_row(individuals, layout, symbol, file);
}

void write_trait_row(const Individuals& individuals, int trait, const RowLayout& layout,
                     const char* missing, OutputFile& file) {
    const auto text = [&](const Individual& individual) {
        return trait_text(individual.traits[trait], missing);
    };
    write_row(individuals, layout, text, file);
}

}  // namespace vintara
