/*
 * Offers the program's description, defined in options.cpp, to other files.
 */
#pragma once

#include "frame/options.h"

namespace vintara {

extern const Program tambrel;

}  // namespace vintara
