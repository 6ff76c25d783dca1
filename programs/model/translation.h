#pragma once

#include "frame/params.h"
#include "genetics/qtl_model.h"

namespace vintara {

// The model of the file `qtlin`, read as the kind that its header names. The map gets the trait
// names of a hand-written file.
QtlModel translate_model(const ParamRecord& params, GeneticMap& map);

}  // namespace vintara
