/*
 * Declares the program description that main hands to run_program.
 */
#pragma once

#include "frame/options.h"

namespace vintara {

extern const Program pelloran;

}  // namespace vintara
