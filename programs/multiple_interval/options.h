// Ombrisk's options, and the file names that depend on the phase of an analysis.
#pragma once

#include <string>

#include "frame/options.h"

namespace vintara {

extern const Program ombrisk;

std::string residual_file_name(const ParamRecord& params);

}  // namespace vintara
