// Ombrisk's options, and the file names that depend on the phase of an analysis.
#pragma once

#include <string>

#include "frame/options.h"

namespace vintara {

extern const Program ombrisk;

std::string residual_file_name(const ParamRecord& params);

// Leaves the record as the resource file is to have it after a run.
void finish_phase(ParamRecord& params);

}  // namespace vintara
