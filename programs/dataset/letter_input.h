// What the MAPMAKER and PLABQTL readers share.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "base/input_file.h"

namespace vintara {

// Begins the name of a marker or trait at the head of its row.
inline constexpr char row_mark = '*';

// A letter, a digit, "+" or "-".
bool is_genotype_character(char c);

// Passes over all other characters, over comments from "#" to the line's end, and over text in
// double quotes. The result points into the file's text. Nothing at the end of the file, and before
// a token that begins with row_mark. The characters passed over outside comments and quotes, but
// white space, are added to `passed_over` when it is given.
std::optional<std::string_view> next_genotype_character(InputFile& file,
                                                        std::string* passed_over = nullptr);

// What follows the token just read on its line, which is read to its end.
std::string_view read_rest_of_line(InputFile& file);

// ---- The names of crosses, which the writers need too: a cross that a format cannot name is
// written as one that it can ----

// Of the two words of a MAPMAKER type, in lower case; none when the words name no cross.
// "f2 backcross" gives B1.
std::optional<std::string> cross_of_mapmaker_type(std::string_view generation,
                                                  std::string_view kind);

// "f2 backcross" does not name the parent: a backcross whose data hold aa and no AA is to the
// second.
std::string mapmaker_backcross(bool holds_AA, bool holds_aa);

// Of a PLABQTL population code above 0.
std::string cross_of_population_code(int code);

}  // namespace vintara
