// What the MAPMAKER and PLABQTL readers share.
#pragma once

#include <optional>
#include <string_view>

#include "base/input_file.h"

namespace vintara {

// Begins the name of a marker or trait at the head of its row.
inline constexpr char row_mark = '*';

// A letter, a digit, "+" or "-".
bool is_genotype_character(char c);

// Passes over all other characters, over comments from "#" to the line's end, and over text in
// double quotes. The result points into the file's text. Nothing at the end of the file, and before
// a token that begins with row_mark.
std::optional<std::string_view> next_genotype_character(InputFile& file);

// What follows the token just read on its line, which is read to its end.
std::string_view read_rest_of_line(InputFile& file);

}  // namespace vintara
