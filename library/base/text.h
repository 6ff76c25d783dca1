// Texts, their fields and the numbers in them.
#pragma once

#include <cstdarg>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace vintara {

[[gnu::format(printf, 1, 2)]] std::string formatted(const char* format, ...);
[[gnu::format(printf, 1, 0)]] std::string vformatted(const char* format, std::va_list arguments);

// A piece of input as an error message shows it: in quotes, and shortened when it is long.
std::string quote(std::string_view text);

constexpr bool is_space(char c) {
    return c == ' ' || (c >= '\t' && c <= '\r');
}

constexpr bool is_digit(char c) {
    return c >= '0' && c <= '9';
}

// The k-th character, counted from 1; '\0' beyond the end. Keywords are told apart this way.
constexpr char nth_character(std::string_view text, std::size_t k) {
    return k <= text.size() ? text[k - 1] : '\0';
}

// Fields are separated by white space. The results point into `line`.
std::vector<std::string_view> split_fields(std::string_view line);
// The k-th field, counted from 1; empty when the line has fewer.
std::string_view extract_field(int k, std::string_view line);

std::string lowercase_string(std::string_view text);

// "1 2 3", or with another separator.
std::string listed(const std::vector<int>& numbers, std::string_view separator = " ");

// For data: the whole text is a finite number within the type's range, or there is no result.
// A whole number may be written as 2.0.
std::optional<int> parse_int(std::string_view text);
std::optional<double> parse_real(std::string_view text);
// -1 unless the text is all decimal digits and fits an int; 0 for an empty text.
int parse_unsigned_int(std::string_view text);

// For settings: the number with which the text begins, held within the type's finite range, and
// 0 when it begins with none.
int leading_int(std::string_view text);
long leading_long(std::string_view text);
double leading_real(std::string_view text);

}  // namespace vintara
