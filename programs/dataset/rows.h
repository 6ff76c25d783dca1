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

// "%f" of a trait value. Its six decimals may keep less of a small value than a reader needs, and
// that draws a notice.
std::string fixed_decimals(double value);

// fixed_decimals of the value and a blank, or `missing`.
std::string trait_text(double value, const char* missing);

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
