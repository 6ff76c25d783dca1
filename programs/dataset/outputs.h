// The two files that a run writes: the data set, and at times the map. Neither takes the place of
// an existing file before close_outputs, so a run that fails leaves both as they were.
#pragma once

#include <optional>

#include "frame/run.h"
#include "genetics/data_set_file.h"

namespace vintara {

// The values of the parameter gout.
enum class OutputFormat {
    standard = 0,
    flexible = 1,
    mapmaker = 2,
    r_script = 3,
    sas_program = 4,
    plabqtl_by_individual = 5,
    plabqtl_by_marker = 6,
};

struct Outputs {
    const Run& run;
    std::optional<OutputFile> data_set;
    std::optional<OutputFile> map;
};

// The data-set file, without a header and without what was written to it before.
OutputFile& start_data_set_anew(Outputs& outputs);

// Writes in the format and under the cross of the run's parameters, which must have been checked.
// The standard, flexible and R formats add to the file; the others keep only the last call's data.
// The map must have all its names.
void write_individuals(Outputs& outputs, const GeneticMap& map, const Individuals& individuals,
                       MarkerCoding coding = MarkerCoding::two_alleles);

// The map file as it is, followed by the map's names.
void append_names_to_map_file(Outputs& outputs, const GeneticMap& map);

enum class HeaderUse { without, with };
void replace_map_file(Outputs& outputs, const GeneticMap& map, HeaderUse header);

// A data-set file to which nothing was written gets its header alone.
void close_outputs(Outputs& outputs);

}  // namespace vintara
