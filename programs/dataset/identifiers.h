// Names from the data as variables of an exported program, which the user will run.
#pragma once

#include <string>
#include <string_view>

#include "genetics/genetic_map.h"

namespace vintara {

enum class Language { r, sas };

struct Variables {
    Matrix<std::string> markers;  // [chromosome][marker]
    Array<std::string> traits;
    Array<std::string> others;
};

// The name itself when it is an identifier of the language; otherwise one that resembles it:
// +yield becomes yield, D1-23 becomes D1_23 and 5S becomes x5S.
std::string as_identifier(std::string_view name, Language language);

// A different identifier for every marker, trait and other trait of the map, which must have all
// its names. A valid name stays, unless an earlier one is the same; a changed one that would clash
// ends in _2, _3, ...
Variables name_variables(const GeneticMap& map, Language language);

}  // namespace vintara
