#pragma once

#include "frame/options.h"

namespace vintara {

extern const Program kolvane;

// A count outside 1..10000 means no test.
bool wants_permutation_test(const ParamRecord& params);

}  // namespace vintara
