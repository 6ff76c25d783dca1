// Ombrisk's options, and the file names that depend on the phase of an analysis.
#pragma once

#include <string>

#include "frame/options.h"

namespace vintara {

extern const Program ombrisk;

// A phase is asked for anew in every run, and so are its files: the record takes back the names
// that they replaced, or else the stem's own, so that the resource file carries no phase into the
// next run. The names hold the working directory, as they do during a run.
void leave_phase_names(ParamRecord& params);

std::string residual_file_name(const ParamRecord& params);

}  // namespace vintara
