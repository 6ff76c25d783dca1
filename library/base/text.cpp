/*
 * Formats text, cuts it into fields and reads numbers from it in two ways. The parse functions are
 * strict and refuse text with anything left over, while the leading functions take the number at
 * the front, hold it within range and give 0 where there is none. Fields are views into the
 * caller's line, so they last no longer than its characters do.
 */
#include "base/text.h"

#include <algorithm>
#include <cfloat>
#include <charconv>
#include <climits>
#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace vintara {

std::string formatted(const char* format, ...) {
    std::va_list arguments;
    va_start(arguments, format);
    std::string text = vformatted(format, arguments);
    va_end(arguments);
    return text;
}

std::string vformatted(const char* format, std::va_list arguments) {
    std::va_list trial;
    // Measuring uses up an argument list, so it runs on a copy and the second pass still has the
    // original. A formatting error gives a negative length, which becomes an empty text.
    va_copy(trial, arguments);
    std::string text(std::max(0, std::vsnprintf(nullptr, 0, format, trial)), '\0');
    va_end(trial);
    std::vsnprintf(text.data(), text.size() + 1, format, arguments);
    return text;
}

std::string quote(std::string_view text) {
    constexpr std::size_t longest = 40;
    std::string shown(text.substr(0, longest));
    // Taken as unsigned, so that bytes above 127 are kept and do not count as negative.
    const auto is_control = [](unsigned char c) { return c < ' '; };
    std::ranges::replace_if(shown, is_control, '?');
    return formatted("\"%s%s\"", shown.c_str(), text.size() > longest ? "..." : "");
}

std::vector<std::string_view> split_fields(std::string_view line) {
    std::vector<std::string_view> fields;
    auto start = std::find_if_not(line.begin(), line.end(), is_space);
    while (start != line.end()) {
        const auto end = std::find_if(start, line.end(), is_space);
        fields.emplace_back(start, end);
        start = std::find_if_not(end, line.end(), is_space);
    }
    return fields;
}

std::string_view extract_field(int k, std::string_view line) {
    const std::vector<std::string_view> fields = split_fields(line);
    return k >= 1 && k <= std::ssize(fields) ? fields[k - 1] : std::string_view();
}

std::string listed(const std::vector<int>& numbers, std::string_view separator) {
    std::string text;
    for (const int number : numbers) {
        if (!text.empty()) text += separator;
        text += std::to_string(number);
    }
    return text;
}

std::string lowercase_string(std::string_view text) {
    std::string lower(text);
    for (char& c : lower) {
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    }
    return lower;
}

std::optional<int> parse_int(std::string_view text) {
    // std::from_chars takes no plus sign, so one is dropped, but only before a digit: "+5" gives
    // 5, while "+-5" is still refused.
    if (text.starts_with('+') && is_digit(nth_character(text, 2))) text.remove_prefix(1);
    const char* const end = text.data() + text.size();
    int value = 0;
    const auto [stop, error] = std::from_chars(text.data(), end, value);
    if (error == std::errc() && stop == end) return value;

    // "2.0" stops at the point, is read again as a real and gives 2. "2.5" is refused for its
    // fraction, and "1e3" because it stops at the e.
    const std::optional<double> real =
        stop != end && *stop == '.' ? parse_real(text) : std::nullopt;
    if (!real || *real != std::trunc(*real) || std::abs(*real) > INT_MAX) return std::nullopt;
    return static_cast<int>(*real);
}

std::optional<double> parse_real(std::string_view text) {
    // std::strtod needs a terminating zero, which a view does not promise.
    const std::string number(text);
    char* stop = nullptr;
    const double value = std::strtod(number.c_str(), &stop);
    const bool is_whole_text = !number.empty() && stop == number.c_str() + number.size();
    if (!is_whole_text || !std::isfinite(value)) return std::nullopt;
    return value;
}

int parse_unsigned_int(std::string_view text) {
    if (text.empty()) return 0;
    return std::ranges::all_of(text, is_digit) ? parse_int(text).value_or(-1) : -1;
}

int leading_int(std::string_view text) {
    return static_cast<int>(std::clamp<long>(leading_long(text), -INT_MAX, INT_MAX));
}

long leading_long(std::string_view text) {
    return std::strtol(std::string(text).c_str(), nullptr, 10);
}

double leading_real(std::string_view text) {
    const double value = std::strtod(std::string(text).c_str(), nullptr);
    // Clamping would not catch a NaN, since it compares as neither below nor above the limits; an
    // infinity becomes the largest finite value.
    return std::isnan(value) ? 0.0 : std::clamp(value, -DBL_MAX, DBL_MAX);
}

}  // namespace vintara
