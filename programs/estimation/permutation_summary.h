#pragma once

#include "frame/params.h"

namespace vintara {

// Writes the experimentwise significance levels of a permutation test of the record's model and
// trait to the log, and makes the one of the record's `size` its `siglevel`. Without such a test,
// the files of any other are noted.
void summarise_permutations(ParamRecord& params);

}  // namespace vintara
