// What the reader of any format gives.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "base/input_file.h"
#include "genetics/cross.h"
#include "genetics/individual.h"

namespace vintara {

struct DataSet {
    CrossType cross;
    GeneticMap map;           // with the numbers and names of the traits
    Individuals individuals;  // in stored codes
    // What a file that does not state it takes from the run's parameters
    bool takes_cross = false;
    bool takes_sample_size = false;
};

// The next token as a count; `what` names it. One below `least`, or above the file's length in
// characters, is refused.
int expect_count(InputFile& file, const char* what, int least);

// Refuses a number of individuals of the map's shape that can only be a slip, before it exhausts
// the machine's memory. `subject` is the file or option that asks for them.
void require_room(const std::string& subject, double individuals, const GeneticMap& map);

// ---- What every reader notes ----

inline constexpr const char* undefined_symbols =
    "genotype symbols that the file does not define, taken as missing";
inline constexpr const char* rows_of_unknown_markers =
    "rows of markers that the map lacks, passed over";
inline constexpr const char* markers_without_row = "markers of the map that get no row";
inline constexpr const char* traits_without_row = "declared traits that get no row";

// What the genotype symbols of a file have turned out to be.
struct SymbolTally {
    bool has_genotype = false;
    std::optional<std::string_view> first_undefined;
};

// `code` is the stored code that the symbol gave. The symbol must point into the file's text.
void tally_symbol(const InputFile& file, std::string_view symbol, int code, SymbolTally& tally);

// Refuses a file whose symbols gave no genotype, unless they all say that it is missing.
void require_known_symbol(const InputFile& file, const SymbolTally& tally);

}  // namespace vintara
