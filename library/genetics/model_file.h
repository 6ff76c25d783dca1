// The QTL model block, which is the whole of a model file and the end of an estimation report.
#pragma once

#include <optional>
#include <string>

#include "base/input_file.h"
#include "base/output_file.h"
#include "genetics/qtl_model.h"

namespace vintara {

// The most traits that a model may have where no data set says how many there are.
inline constexpr int max_model_traits = 100000;

// The decimals of the fractions, effects and shares that a model file or report shows.
inline constexpr int model_decimals = 4;

// The first model block of the file; a damaged one is refused. Beside a data set, the model gets
// that many traits and may not have more. Whether its QTL lie on the map is the caller's to check.
QtlModel read_qtl_model(const std::string& path, std::optional<int> data_set_traits = std::nullopt);
QtlModel read_qtl_model(InputFile& file, std::optional<int> data_set_traits = std::nullopt);

// For the place where a list of QTL, or a row of it, should end. A further number may be a field
// that was pushed out of its row, or a QTL that the count leaves out.
void note_surplus_number(InputFile& file);

enum class ModelLayout {
    model_block,    // for the programs to read
    lr_estimates,   // a report: see QtlRecord
    lod_estimates,  // the same, with the statistic titled as a LOD score
};

// The trait names may be empty.
void write_qtl_model(const QtlModel& model, const Array<std::string>& trait_names,
                     ModelLayout layout, OutputFile& file);

// Pieces of the block that Ombrisk's form of it has too.
inline constexpr const char* model_column_titles =
    "\n#      #  ..Chrom..Markr.    .RecombiL.    .RecombiR.    .Additive.    .Dominance";
inline constexpr const char* interaction_titles = "\n#\n#   QTL1   QTL2   Type       Value  \n#";
void write_interaction_row(int first, int second, Interaction type, double effect,
                           OutputFile& file);

}  // namespace vintara
