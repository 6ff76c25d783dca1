// What the user sees of the options: the usage text, the command line and the menu.
#pragma once

#include <span>

#include "base/output_file.h"
#include "frame/file_type.h"
#include "frame/options.h"

namespace vintara {

inline constexpr int frame_rule_width = 70;

void print_boxed_message(const char* text);

// The banner, and the options with their current values.
void show_usage(const Origin& origin, const OptionTable& table, OutputFile& file);

// Takes the arguments after the program's name in their order, and returns whether one of them
// asks for an automatic run. "-h" ends the run.
bool process_arguments(std::span<const char* const> arguments, const Origin& origin,
                       OptionTable& table, ParamRecord& params);

// Returns when the user continues; quitting ends the run.
void show_banner_and_menu(OptionTable& table, ParamRecord& params);

}  // namespace vintara
