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

}  // namespace vintara
