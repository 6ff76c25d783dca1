// What the writers share: the symbols of values, and rows with one value for each individual.
#pragma once

#include <functional>
#include <string>

#include "base/output_file.h"
#include "dataset/markers.h"

namespace vintara {

struct GenotypeSymbols {
    const char* AA;
    const char* Aa;
    const char* aa;
    const char* not_aa;
    const char* not_AA;
    const char* missing;
};

// Of a stored code.
const char* genotype_symbol(const GenotypeSymbols& symbols, int code);

// "%f " of the value, or `missing`.
std::string trait_text(double value, const char* missing);

// The fixed decimals of the trait values that a format writes, with their number in words.
struct TraitDecimals {
    int count;
    const char* word;
};
inline constexpr TraitDecimals standard_decimals{12, "twelve"};  // the standard data set
inline constexpr TraitDecimals other_decimals{6, "six"};         // every other format

// Six decimals keep fewer than three significant digits of a trait whose kept values all lie
// below about 1e-4 in magnitude, and twelve of one below about 1e-10, and may write them all as 0.
// A single small value in a trait of a larger scale loses nothing that counts.
void note_traits_cut_short(const GeneticMap& map, const Individuals& individuals,
                           TraitDecimals decimals);

struct RowLayout {
    // The line break stands before every individual whose number is a multiple of `period`.
    // Those that are not kept count too.
    int period;
    const char* line_break;
    const char* separator = "";
};

// The text of every kept individual.
void write_row(const Individuals& individuals, const RowLayout& layout,
               const std::function<std::string(const Individual&)>& text_of, OutputFile& file);

void write_genotype_row(const Individuals& individuals, MarkerPlace place, const RowLayout& layout,
                        const GenotypeSymbols& symbols, OutputFile& file);

void write_trait_row(const Individuals& individuals, int trait, const RowLayout& layout,
                     const char* missing, OutputFile& file);

}  // namespace vintara
