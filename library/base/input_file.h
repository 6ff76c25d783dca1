// Reading a text file by lines or by tokens, of any length.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace vintara {

// Where the lines of a text end, so that a file of many appended runs names the line of each of its
// sections without counting from its start every time.
struct LineEnds {
    const char* text = nullptr;  // the text that they were found in, and its length
    std::size_t size = 0;
    std::vector<std::size_t> newlines;  // their places, in increasing order
};

// The whole file is held in memory. Lines and tokens point into `text`, so they stay valid as long
// as the file does; a reader goes back by restoring `position`.
struct InputFile {
    std::string name;
    std::string text;
    std::size_t position = 0;
    std::ptrdiff_t lines_before = 0;  // in the named file, when the text is a part of it
    // Found on the first count of lines, and anew when the text has moved or changed its length;
    // a reader that rewrote the text in place would clear it.
    mutable LineEnds line_ends;
};

// Both show "Can't open ..." on failure. open_input then ends the run. A byte-order mark before
// the first line is passed over.
InputFile open_input(const std::string& name);
std::optional<InputFile> try_open_input(const std::string& name);

// For an input that a sound run may not have yet, such as the scan before the first permutation:
// nothing, and no message, where no file has that name. One that is there but cannot be read still
// shows "Can't open ...".
std::optional<InputFile> open_input_if_present(const std::string& name);

// The rest of the current line without its line end, which may be CR LF. A last line without a
// newline counts like any other. Nothing at the end of the file.
std::optional<std::string_view> read_text_line(InputFile& file);

// The next run of characters between white space; the character that ends it is consumed.
// Nothing at the end of the file.
std::optional<std::string_view> read_token(InputFile& file);

// The next token, left unread; empty at the end of the file.
std::string_view peek_token(InputFile& file);

// Reads on to just after that token, or to the end of the file.
void skip_past_token(InputFile& file, std::string_view token);

// Whether the token just read was directly followed by a line end.
bool token_ended_line(const InputFile& file);

// The next token as a value. The file is refused when it ends here or holds something else;
// `what` names the value for that message, as in "the additive effect".
std::string_view expect_token(InputFile& file, const char* what);
int expect_int(InputFile& file, const char* what);
double expect_real(InputFile& file, const char* what);

// Whether the unread text is long enough for that many tokens. A reader asks this before it
// allocates by a count from the file. The count is a double so that products cannot overflow.
bool can_hold_tokens(const InputFile& file, double count);

// The name and the line last read from, as the subject of a refusal: "vintara.map, line 12".
std::string location(const InputFile& file);

// The same for the line of a token that points into the file's text.
std::string location(const InputFile& file, std::string_view token);

// The same for a line of the named file, by its number.
std::string location_of_line(const InputFile& file, std::ptrdiff_t line);

// That line's number, counted from 1 in the named file.
std::ptrdiff_t line_number(const InputFile& file, std::string_view token);

// The number of the line last read from.
std::ptrdiff_t line_number(const InputFile& file);

// Whether only white space stands before the token on its line. `token` points into the text.
bool begins_line(const InputFile& file, std::string_view token);

// Lines that end in CR alone, as on old Macs, make the whole file one line to the readers that go
// by lines. A file that holds a CR within it and no LF is refused with that reason.
void refuse_line_ends_of_cr_alone(const InputFile& file);

// Refuses a file in UTF-16, or with other zero bytes, which no reader can take for text, and one
// whose lines end in CR alone.
void require_plain_text(const InputFile& file);

// Whether the file holds nothing but white space.
bool is_blank(const InputFile& file);

// Refuses what require_plain_text refuses, and a file that holds nothing but white space.
void require_nonblank_text(const InputFile& file);

// The console message of every reader that misses something it needs.
void report_early_end();

}  // namespace vintara
