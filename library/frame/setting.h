// A field of the parameter record, as the tables of options and of resource keys name it.
#pragma once

#include <string>
#include <string_view>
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

// The user must hear of a setting that is not read as written. `name` is "option -r" or a key of
// the resource file, and `place` empty or " in vintara.rc, line 3".
void note_misread_setting(const std::string& name, std::string_view text, const std::string& place,
                          const std::string& read_as);

}  // namespace vintara
