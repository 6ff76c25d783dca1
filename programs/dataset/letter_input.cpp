#include "dataset/letter_input.h"

#include <algorithm>
#include <cctype>

#include "base/text.h"

namespace vintara {

bool is_genotype_character(char c) {
    return std::isalnum(static_cast<unsigned char>(c)) || c == '+' || c == '-';
}

std::optional<std::string_view> next_genotype_character(InputFile& file) {
    const std::string& text = file.text;
    const auto skip_past = [&](char end) {
        file.position = std::min(text.find(end, file.position), text.size() - 1) + 1;
    };
    while (file.position < text.size()) {
        const char c = text[file.position];
        if (c == row_mark && file.position > 0 && is_space(text[file.position - 1])) break;
        ++file.position;
        if (is_genotype_character(c)) return std::string_view(text).substr(file.position - 1, 1);
        if (c == '#') skip_past('\n');
        if (c == '"') skip_past('"');
    }
    return std::nullopt;
}

std::string_view read_rest_of_line(InputFile& file) {
    return token_ended_line(file) ? "" : read_text_line(file).value_or("");
}

}  // namespace vintara
