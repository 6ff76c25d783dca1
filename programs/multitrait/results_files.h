// The multitrait results: one file for all analysed traits jointly, and one for each. A run adds
// a section to every one of them.
#pragma once

#include "frame/run.h"
#include "multitrait/hypothesis_tests.h"

namespace vintara {

struct MultitraitFiles {
    int hypothesis = 0;
    std::vector<OutputFile> files;  // [0..p]
};

// The effects in their rows have this many decimals.
inline constexpr int effect_decimals = 7;

// `traits` are the numbers of the analysed traits, which must have names.
MultitraitFiles write_multitrait_headers(const Run& run, const GeneticMap& map,
                                         const Array<int>& traits);

// The position is in Morgans from the chromosome's first node. The row is on disk afterwards.
void write_multitrait_row(MultitraitFiles& results, const GeneticMap& map, const MarkerNode& node,
                          double position, const Array<MultitraitRow>& rows);

// Ends the sections.
void close_multitrait_files(MultitraitFiles& results);

}  // namespace vintara
