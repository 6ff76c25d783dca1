#pragma once

#include "frame/options.h"

namespace vintara {

extern const Program drovik;

// Refuses numbers of traits and QTL whose model would exhaust time or memory.
void require_feasible_model_size(const ParamRecord& params);

}  // namespace vintara
