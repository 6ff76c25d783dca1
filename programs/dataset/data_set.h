// What the reader of any format gives.
#pragma once

#include <string>

#include "base/input_file.h"
#include "genetics/cross.h"
#include "genetics/individual.h"

namespace vintara {

struct DataSet {
    CrossType cross;
    GeneticMap map;           // with the numbers and names of the traits
    Individuals individuals;  // in stored codes
};

// The next token as a count; `what` names it. One below `least`, or above the file's length in
// characters, is refused.
int expect_count(InputFile& file, const char* what, int least);

// Refuses a number of individuals of the map's shape that can only be a slip, before it exhausts
// the machine's memory. `subject` is the file or option that asks for them.
void require_room(const std::string& subject, double individuals, const GeneticMap& map);

}  // namespace vintara
