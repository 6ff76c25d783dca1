// The data-set file in the suite's standard format. Each reader starts from the top of the file
// and refuses one that is damaged.
#pragma once

#include <optional>

#include "base/input_file.h"
#include "base/output_file.h"
#include "genetics/cross.h"
#include "genetics/individual.h"

namespace vintara {

struct DataSetSize {
    int nn = 0;  // individuals
    int traits = 0;
};

DataSetSize read_sample_size_and_traits(InputFile& file);

// Nothing, after a console message, when the file has no cross line.
std::optional<CrossType> read_cross_type(InputFile& file);

// The individuals of the first data block, with stored codes. The map gets the numbers and names
// of the traits and other traits, and the classes of its markers.
Individuals read_data_set(InputFile& file, const DataSetSize& size, GeneticMap& map);

// The names alone, without a look at the data. Empty when the traits have none.
Array<std::string> read_trait_names(InputFile& file, int traits);

enum class MarkerCoding {
    two_alleles,
    // A simulated four-allele cross: of its codes 1..16, the allele from one parent is written.
    four_alleles,
};

// The kept individuals, which must hold stored codes.
void write_data_set(const CrossType& cross, const GeneticMap& map, const Individuals& individuals,
                    OutputFile& file, MarkerCoding coding = MarkerCoding::two_alleles);

// The alleles, 1 to 4, that a four-allele code holds from the first and from the second parent.
// A code outside 1..16 holds 4 and 4.
int code_group_index(int code);
int code_position_in_group(int code);

}  // namespace vintara
