#include "dataset/rows.h"

#include <algorithm>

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

std::string fixed_decimals(double value) {
    constexpr std::ptrdiff_t fewest_digits = 3;
    std::string text = formatted("%f", value);
    const std::size_t first = text.find_first_of("123456789");
    const std::ptrdiff_t digits =
        first == std::string::npos
            ? 0
            : std::ranges::count_if(std::string_view(text).substr(first), is_digit);
    if (value != 0.0 && digits < fewest_digits) {
        note_trouble("trait values that six decimals keep to fewer than three significant digits",
                     formatted("%g written as %s", value, text.c_str()));
    }
    return text;
}

std::string trait_text(double value, const char* missing) {
    return has_value(value) ? fixed_decimals(value) + ' ' : missing;
}

void write_row(const Individuals& individuals, const RowLayout& layout,
               const std::function<std::string(const Individual&)>& text_of, OutputFile& file) {
    int last_kept = individuals.last();
    while (last_kept >= 1 && !individuals[last_kept].keep) --last_kept;
    std::string row;
    for (int i = 1; i <= individuals.last(); ++i) {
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
