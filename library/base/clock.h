#pragma once

#include <string>

namespace vintara {

// The local time as headers and the log show it. The text ends with a newline.
std::string format_current_time();

// The default random seed.
long clock_seed();

}  // namespace vintara
