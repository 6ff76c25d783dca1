#pragma once

#include "frame/options.h"

namespace vintara {

extern const Program emtoran;

// The values of the parameter `bootstraps`.
namespace resampling_mode {
inline constexpr int none = 0;
inline constexpr int bootstrap_step = 1;
inline constexpr int jackknife = 2;
}  // namespace resampling_mode

}  // namespace vintara
