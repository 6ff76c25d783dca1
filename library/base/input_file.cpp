/*
 * Loads a file whole into memory, then hands out lines and tokens as views into that text. Such a
 * view holds only while the InputFile lives and its text is unchanged. Reading moves `position`
 * forward, and the expect functions add the refusal of missing or malformed values. Line numbers
 * are worked out from where a token lies in the text, so only views of the same file's text may be
 * passed for them.
 */
#include "base/input_file.h"

#include <algorithm>
#include <cerrno>
#include <cstring>

#include "base/failure.h"
#include "base/output_file.h"
#include "base/path.h"
#include "base/text.h"

namespace vintara {
namespace {

std::string read_to_end(std::FILE* stream, std::size_t expected_size) {
    // The spare byte lets a file of the expected size end the loop without growing the buffer: for
    // 100 bytes the buffer is 101, and a read of 100 leaves it unfilled. A full buffer means there
    // may be more, so it is doubled.
    std::string text(expected_size + 1, '\0');
    std::size_t size = 0;
    while ((size += std::fread(&text[size], 1, text.size() - size, stream)) == text.size()) {
        text.resize(2 * size);
    }
    text.resize(size);
    return text;
}

// Some editors put the byte-order mark of UTF-8 before the first line, which would hide a keyword.
void pass_over_byte_order_mark(std::string& text) {
    constexpr std::string_view byte_order_mark = "\xEF\xBB\xBF";
    if (text.starts_with(byte_order_mark)) text.erase(0, byte_order_mark.size());
}

}  // namespace

InputFile open_input(const std::string& name) {
    std::optional<InputFile> file = try_open_input(name);
    if (!file) refuse(name, "cannot be read (%s)", std::strerror(errno));
    return std::move(*file);
}

std::optional<InputFile> try_open_input(const std::string& name) {
    const Stream stream = open_file(name, "rb");
    if (!stream) return std::nullopt;
    std::error_code has_no_size;
    const std::uintmax_t size = std::filesystem::file_size(host_path(name), has_no_size);
    // Where the size cannot be had, reading starts with a buffer of one byte and doubles from
    // there.
    InputFile file{name, read_to_end(stream.get(), has_no_size ? 0 : size)};
    if (std::ferror(stream.get())) {
        report_open_failure(name, "r");
        return std::nullopt;
    }
    pass_over_byte_order_mark(file.text);
    return file;
}

std::optional<InputFile> open_input_if_present(const std::string& name) {
    return file_exists(name) ? try_open_input(name) : std::nullopt;
}

std::optional<std::string_view> read_text_line(InputFile& file) {
    if (file.position >= file.text.size()) return std::nullopt;
    std::string_view line = std::string_view(file.text).substr(file.position);
    line = line.substr(0, line.find('\n'));
    // The limit matters for a last line without a newline, where the step past it would leave the
    // text.
    file.position = std::min(file.position + line.size() + 1, file.text.size());
    if (line.ends_with('\r')) line.remove_suffix(1);
    return line;
}

std::optional<std::string_view> read_token(InputFile& file) {
    const std::string_view text = file.text;
    std::size_t start = file.position;
    while (start < text.size() && is_space(text[start])) ++start;
    std::size_t end = start;
    while (end < text.size() && !is_space(text[end])) ++end;
    // Takes the one white-space character after the token, or both of CR LF, so that
    // token_ended_line can look at the character just passed. In "5\r\n6" the position after "5"
    // is 3, right behind the newline.
    file.position = std::min(end + (text.substr(end).starts_with("\r\n") ? 2 : 1), text.size());
    if (start == end) return std::nullopt;
    return text.substr(start, end - start);
}

// Gives an empty view at the end of the input, which no real token can be.
std::string_view peek_token(InputFile& file) {
    const std::size_t position = file.position;
    const std::string_view token = read_token(file).value_or("");
    file.position = position;
    return token;
}

// If the token never comes, the file is left at its end.
void skip_past_token(InputFile& file, std::string_view token) {
    while (const auto next = read_token(file)) {
        if (*next == token) return;
    }
}

// Meant for use straight after read_token; a space between the token and the newline makes it
// false.
bool token_ended_line(const InputFile& file) {
    return file.position > 0 && file.text[file.position - 1] == '\n';
}

std::string_view expect_token(InputFile& file, const char* what) {
    const std::optional<std::string_view> token = read_token(file);
    if (!token) refuse(file.name, "ends where %s should stand", what);
    return *token;
}

int expect_int(InputFile& file, const char* what) {
    const std::string_view token = expect_token(file, what);
    const std::optional<int> value = parse_int(token);
    if (!value) refuse(location(file), "%s is %s, not a whole number", what, quote(token).c_str());
    return *value;
}

double expect_real(InputFile& file, const char* what) {
    const std::string_view token = expect_token(file, what);
    const std::optional<double> value = parse_real(token);
    if (!value) refuse(location(file), "%s is %s, not a number", what, quote(token).c_str());
    return *value;
}

// Tokens need a character each and a separator between them: 3 tokens take at least 5 characters.
// Checked before storage is sized by a count from the file, this turns down impossible counts; as
// a double, the count cannot overflow here.
bool can_hold_tokens(const InputFile& file, double count) {
    return 2.0 * count - 1.0 <= static_cast<double>(file.text.size() - file.position);
}

std::string location(const InputFile& file) {
    return location_of_line(file, line_number(file));
}

std::string location(const InputFile& file, std::string_view token) {
    return location_of_line(file, line_number(file, token));
}

std::string location_of_line(const InputFile& file, std::ptrdiff_t line) {
    return formatted("%s, line %td", file.name.c_str(), line);
}

std::ptrdiff_t line_number(const InputFile& file, std::string_view token) {
    LineEnds& ends = file.line_ends;
    // The newline places are gathered once and reused, so repeated lookups need no new scan.
    // Another buffer or length, as in a copied or shortened file, has them gathered again.
    if (ends.text != file.text.data() || ends.size != file.text.size()) {
        ends = {file.text.data(), file.text.size()};
        for (std::size_t end = file.text.find('\n'); end != std::string::npos;
             end = file.text.find('\n', end + 1)) {
            ends.newlines.push_back(end);
        }
    }
    const auto offset = static_cast<std::size_t>(token.data() - file.text.data());
    const auto before = std::ranges::lower_bound(ends.newlines, offset) - ends.newlines.begin();
    return file.lines_before + before + 1;
}

std::ptrdiff_t line_number(const InputFile& file) {
    // Steps back over a newline just read, so that a message names the line of the last token and
    // not the next one. After "abc\n" the position is 4, but the line is still 1.
    return line_number(file,
                       std::string_view(file.text).substr(file.position - token_ended_line(file)));
}

bool begins_line(const InputFile& file, std::string_view token) {
    const std::string_view before(file.text.data(), token.data() - file.text.data());
    const std::size_t line_end = before.find_last_of('\n');
    const std::string_view indent =
        line_end == std::string_view::npos ? before : before.substr(line_end + 1);
    // Holds also for a token at the very start, where there is nothing before it.
    return std::ranges::all_of(indent, is_space);
}

void refuse_line_ends_of_cr_alone(const InputFile& file) {
    const std::size_t cr = file.text.find('\r');
    // A single CR as the last character is let through, and so is text with any LF.
    if (cr == std::string::npos || cr + 1 == file.text.size()) return;
    if (file.text.find('\n') != std::string::npos) return;
    refuse(file.name, "has lines that end in CR alone, as on old Macs: convert them to LF");
}

// Text in UTF-16 has a zero byte beside each letter of the Latin alphabet, and mostly begins with
// a byte-order mark.
bool is_utf16(std::string_view text) {
    const bool has_mark = text.starts_with("\xFF\xFE") || text.starts_with("\xFE\xFF");
    // Without a mark, exactly one zero among the first two bytes decides, as in "A" followed by a
    // zero byte.
    return has_mark || (text.size() >= 2 && (text[0] == '\0') != (text[1] == '\0'));
}

void require_plain_text(const InputFile& file) {
    // Tested before the search for zero bytes, which such text mostly has too, so that the user
    // gets the more helpful message.
    if (is_utf16(file.text)) {
        refuse(file.name,
               "is in UTF-16, and the programs read plain text: save it as UTF-8 or ASCII");
    }
    if (file.text.find('\0') != std::string::npos) refuse(file.name, "is not a plain text file");
    refuse_line_ends_of_cr_alone(file);
}

bool is_blank(const InputFile& file) {
    // True for an empty file too, as all_of holds over nothing.
    return std::ranges::all_of(file.text, is_space);
}

void require_nonblank_text(const InputFile& file) {
    require_plain_text(file);
    if (is_blank(file)) refuse(file.name, "is empty");
}

void report_early_end() {
    print("\nTime to close the input file after an EOF...\n");
}

}  // namespace vintara
