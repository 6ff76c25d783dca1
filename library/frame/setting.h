// A field of the parameter record, as the tables of options and of resource keys name it.
#pragma once

#include <span>
#include <string>
#include <string_view>
#include <type_traits>
#include <variant>

#include "base/text.h"
#include "frame/params.h"

namespace vintara {

using Setting = std::variant<std::string ParamRecord::*, int ParamRecord::*, long ParamRecord::*,
                             double ParamRecord::*>;

// A text that begins with no number sets a numeric field to 0.
inline void assign_setting(ParamRecord& params, const Setting& setting, std::string_view text) {
    struct Assign {
        std::string_view text;
        void operator()(std::string& value) const { value = text; }
        void operator()(int& value) const { value = leading_int(text); }
        void operator()(long& value) const { value = leading_long(text); }
        void operator()(double& value) const { value = leading_real(text); }
    };
    std::visit([&](auto field) { Assign{text}(params.*field); }, setting);
}

// Whether leading_int gives the number that the text shows.
bool is_read_as_count(std::string_view text);

// Whether assign_setting gives the field the number that the text shows. A count reads "1e3" as
// 1 and "0.5" as 0, every number reads "1,5" as 1, and a word as 0; "2.0" is a count of 2.
bool is_read_as_written(const Setting& setting, std::string_view text);

// The field's value as a notice shows it.
std::string shown_setting(const ParamRecord& params, const Setting& setting);

// A value of the cross code that is not read as written, which the registry below does not hold.
void note_misread_setting(const std::string& name, std::string_view text, const std::string& place,
                          const std::string& read_as);

// ---- What the run makes of the settings that the user gave ----
//
// A setting is given by the command line, the menu or a line of a resource file. The user hears
// of each given value once: that it is not read as written, or that the run uses another value
// (the parameter check's repairs, a program's own limits and fallbacks), with the value used.

// `name` is "option -r" or a key of the resource file, and `place` empty for an option or
// " in vintara.rc, line 3". The field holds the value as read. Replaces what was given before.
void take_given_setting(const ParamRecord& params, const Setting& setting, const std::string& name,
                        std::string_view text, const std::string& place);

// The run uses `used` in place of the user's value of the setting. `why` is empty or a remark in
// parentheses, such as " (at most 10000)". Nothing is told of a value that the user did not give.
void note_setting_not_used(const ParamRecord& params, const Setting& setting,
                           const std::string& used, const std::string& why = "");

// The same, for a limit that every run sets anew and that the resource file does not keep: told
// only of an option given to this run, or the remembered value would draw it in every run.
void note_option_not_used(const ParamRecord& params, const Setting& setting,
                          const std::string& used, const std::string& why);

// After note_setting_not_used: the run goes on with the field's present value, which later
// replacements count as the user's.
void settle_given_setting(const ParamRecord& params, const Setting& setting);

// The settings among the options of the program that runs. Only these are told where what the run
// reads bounds them, as a map does the chromosome to analyse.
void take_program_options(std::span<const Setting> settings);
bool is_program_option(const Setting& setting);

// For tests, which start many runs in one process.
void forget_given_settings();

// The value as a notice shows it.
std::string shown_value(int value);
std::string shown_value(long value);
std::string shown_value(double value);
std::string shown_value(const std::string& value);

// Sets the field, and tells the user when the value replaced is theirs.
template <typename T>
void replace_setting(ParamRecord& params, T ParamRecord::*field, std::type_identity_t<T> value,
                     const std::string& why = "") {
    if (params.*field == value) return;
    note_setting_not_used(params, field, shown_value(value), why);
    params.*field = value;
    settle_given_setting(params, field);
}

}  // namespace vintara
