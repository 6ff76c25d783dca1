#include "frame/setting.h"

#include "base/notice.h"

namespace vintara {

bool is_read_as_count(std::string_view text) {
    return parse_real(text) == leading_int(text);
}

bool is_read_as_written(const Setting& setting, std::string_view text) {
    struct Check {
        std::optional<double> number;
        std::string_view text;
        bool operator()(std::string ParamRecord::*) const { return true; }
        bool operator()(int ParamRecord::*) const { return is_read_as_count(text); }
        bool operator()(long ParamRecord::*) const {
            return number == static_cast<double>(leading_long(text));
        }
        bool operator()(double ParamRecord::*) const { return number.has_value(); }
    };
    return std::visit(Check{parse_real(text), text}, setting);
}

std::string shown_setting(const ParamRecord& params, const Setting& setting) {
    struct Show {
        std::string operator()(const std::string& value) const { return value; }
        std::string operator()(int value) const { return std::to_string(value); }
        std::string operator()(long value) const { return std::to_string(value); }
        std::string operator()(double value) const { return formatted("%g", value); }
    };
    return std::visit([&](auto field) { return Show{}(params.*field); }, setting);
}

void note_misread_setting(const std::string& name, std::string_view text, const std::string& place,
                          const std::string& read_as) {
    note_trouble_once("settings that are not read as written",
                      formatted("%s %s%s, read as %s", name.c_str(), quote(text).c_str(),
                                place.c_str(), read_as.c_str()));
}

}  // namespace vintara
