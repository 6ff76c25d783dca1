// What the reader of any format gives.
#pragma once

#include <string>

#include "genetics/cross.h"
#include "genetics/individual.h"

namespace vintara {

struct DataSet {
    CrossType cross;
    GeneticMap map;           // with the numbers and names of the traits
    Individuals individuals;  // in stored codes
};

// Refuses a number of individuals of the map's shape that can only be a slip, before it exhausts
// the machine's memory. `subject` is the file or option that asks for them.
void require_room(const std::string& subject, double individuals, const GeneticMap& map);

}  // namespace vintara
