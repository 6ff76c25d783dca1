// The files of two other mapping programs, MAPMAKER and PLABQTL. Both give a genotype as one
// character: A, H and B for AA, Aa and aa, D for "not aa" and C for "not AA". Neither has a place
// for other traits or for the names of individuals.
#pragma once

#include <optional>

#include "base/input_file.h"
#include "base/output_file.h"
#include "dataset/data_set.h"

namespace vintara {

// The map, when there is one, must have marker names. Without one, the markers are put on a single
// chromosome in the order of the file. `cross` holds for a file whose type names no known cross.
DataSet read_mapmaker_raw(InputFile& file, const std::optional<GeneticMap>& map,
                          const CrossType& cross);

// For a file that is not read as MAPMAKER data, and holds the words "data type": refuses it, with
// what keeps it from being read so, a line before those words or the words in capitals.
void refuse_mapmaker_data_out_of_place(InputFile& file);

// Either layout. The file brings its own map.
DataSet read_plabqtl_data(InputFile& file);

// The map must have all its names.
void write_mapmaker_raw(const CrossType& cross, const GeneticMap& map,
                        const Individuals& individuals, OutputFile& file);
void write_plabqtl_by_marker(const CrossType& cross, const GeneticMap& map,
                             const Individuals& individuals, OutputFile& file);
void write_plabqtl_by_individual(const CrossType& cross, const GeneticMap& map,
                                 const Individuals& individuals, OutputFile& file);

}  // namespace vintara
