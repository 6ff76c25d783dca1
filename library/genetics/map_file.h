// The map file.
#pragma once

#include <string>

#include "base/output_file.h"
#include "genetics/genetic_map.h"

namespace vintara {

// Also sets the map function that the file declares. A damaged file is refused.
GeneticMap read_genetic_map(const std::string& path);

void write_genetic_map(const GeneticMap& map, OutputFile& file);

// Whether the map file shows both maps alike: the chromosomes, the distances in its four decimals
// and, where both have them, the names of the markers and the chromosomes.
bool shows_same_map(const GeneticMap& first, const GeneticMap& second);

// The name blocks that end a map file, as far as the map has such names.
void write_marker_and_chromosome_names(const GeneticMap& map, OutputFile& file);

// The map as both PLABQTL layouts hold it. The map must have marker names.
void write_plabqtl_map_section(const GeneticMap& map, OutputFile& file);

}  // namespace vintara
