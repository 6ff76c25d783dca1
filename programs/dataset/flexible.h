// The flexible data-set file: keywords, and blocks of data by marker, trait or individual, in
// symbols that the file itself declares.
#pragma once

#include "base/input_file.h"
#include "base/output_file.h"
#include "dataset/data_set.h"

namespace vintara {

// The map must have marker names. `cross` and `nn` hold for a file that does not state its own.
// A marker or trait without a row is missing. A row that is not whole is refused, and so is a file
// that holds more than it declares.
DataSet read_flexible_data_set(InputFile& file, const GeneticMap& map, const CrossType& cross,
                               int nn);

// The map must have all its names.
void write_flexible_data_set(const CrossType& cross, const GeneticMap& map,
                             const Individuals& individuals, OutputFile& file);

// Names the row that follows the other traits in Design III, and holds each individual's half.
inline constexpr const char* design_iii_row_name = "Backcross";

}  // namespace vintara
