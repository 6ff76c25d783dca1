/*
 * Scans genotype text one character at a time, and translates the cross types of two formats into
 * cross names. The scanner works on the file's whole text through its position, which a call
 * leaves just past the character it returns, or on the row mark that stopped it, so the caller can
 * go on from there. The naming functions change no state.
 */
#include "dataset/letter_input.h"

#include <algorithm>
#include <cctype>
#include <map>

#include "base/text.h"

namespace vintara {

bool is_genotype_character(char c) {
    return std::isalnum(static_cast<unsigned char>(c)) || c == '+' || c == '-';
}

std::optional<std::string_view> next_genotype_character(InputFile& file, std::string* passed_over) {
    const std::string& text = file.text;
    const auto skip_past = [&](char end) {
        // When the end is not found, find gives npos and the minimum brings the position to the
        // end of the text, so an unclosed quote takes in the rest of the file.
        file.position = std::min(text.find(end, file.position), text.size() - 1) + 1;
    };
    while (file.position < text.size()) {
        const char c = text[file.position];
        // A star counts as a row mark only after white space; in A*B, or as the very first
        // character of the text, it is passed over like other characters.
        if (c == row_mark && file.position > 0 && is_space(text[file.position - 1])) break;
        ++file.position;
        if (is_genotype_character(c)) return std::string_view(text).substr(file.position - 1, 1);
        if (c == '#') skip_past('\n');
        if (c == '"') skip_past('"');
        if (passed_over && c != '#' && c != '"' && !is_space(c)) *passed_over += c;
    }
    return std::nullopt;
}

std::string_view read_rest_of_line(InputFile& file) {
    return token_ended_line(file) ? "" : read_text_line(file).value_or("");
}

std::optional<std::string> cross_of_mapmaker_type(std::string_view generation,
                                                  std::string_view kind) {
    static const std::map<std::string, std::string, std::less<>> crosses{{"f2 intercross", "RF2"},
                                                                         {"f2 backcross", "B1"},
                                                                         {"f2 self", "SF2"},
                                                                         {"ri self", "RI1"},
                                                                         {"ri sib", "RI2"}};
    if (generation == "f3") return "SF3";
    const auto found = crosses.find(std::string(generation) + ' ' + std::string(kind));
    if (found == crosses.end()) return std::nullopt;
    return found->second;
}

std::string mapmaker_backcross(bool holds_AA, bool holds_aa) {
    return holds_aa && !holds_AA ? "B2" : "B1";
}

std::string cross_of_population_code(int code) {
    constexpr int last_selfed_generation = 33;
    if (code == 1) return "Ri0";
    // Code 33 gives SF33 and code 34 gives Ri1.
    return code <= last_selfed_generation ? formatted("SF%d", code) : "Ri1";
}

}  // namespace vintara
