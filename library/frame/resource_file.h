// The resource file: one key and its value to a line.
#pragma once

#include <string>

#include "frame/params.h"

namespace vintara {

// Later lines override earlier ones. A file that is not there yet changes nothing, as the end of
// the run will write it; one that cannot be opened is reported and changes nothing. Returns
// whether the file was read.
bool read_resource_file(ParamRecord& params, const std::string& path);

// A file that cannot be written is reported, and the run goes on.
void write_resource_file(const ParamRecord& params, const std::string& path);

}  // namespace vintara
