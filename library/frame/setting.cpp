/*
 * Remembers which settings the user gave, with the text, the place and the value it was read as,
 * so that a run can tell where it departs from them. A value is registered after it has been
 * stored in the record, and later calls compare the record with the registered value to see
 * whether it is still the user's. Each entry is told as one case, whose wording is amended when
 * more becomes known. The registry is shared by the whole process, and forget_given_settings
 * empties it.
 */
#include "frame/setting.h"

#include <algorithm>
#include <vector>

#include "base/notice.h"

namespace vintara {
namespace {

constexpr std::string_view misread_trouble = "settings that are not read as written";

using SettingValue = std::variant<std::string, int, long, double>;

// Copies the member into a variant, so that settings of different types can be stored and compared
// alike.
SettingValue value_of(const ParamRecord& params, const Setting& setting) {
    return std::visit([&](auto field) { return SettingValue(params.*field); }, setting);
}

// A given value, and what the run has made of it so far.
struct GivenSetting {
    Setting setting;
    std::string name;  // with the text and the place, as the notice shows it
    // Stays as it was at registration, for the wording of the notice, while current may move on
    // through settle_given_setting.
    SettingValue read;
    SettingValue current;  // the user's, as far as the run is concerned
    bool is_read_as_written;
    bool is_option;            // and not from a resource file
    std::string_view trouble;  // empty until told
    std::string told;          // the case as told
};

struct Registry {
    std::vector<GivenSetting> given;
    std::vector<Setting> program_options;
};

// Created at the first call, so its use does not depend on the order in which the static objects
// of different files are set up.
Registry& registry() {
    static Registry settings;
    return settings;
}

// The pointer leads into the vector and is good only until an entry is added or erased.
GivenSetting* find_given(const Setting& setting) {
    std::vector<GivenSetting>& given = registry().given;
    const auto found = std::ranges::find(given, setting, &GivenSetting::setting);
    return found == given.end() ? nullptr : &*found;
}

std::string shown(const SettingValue& value) {
    return std::visit([](const auto& v) { return shown_value(v); }, value);
}

// Whether the setting is given, and its present value is still the user's.
bool holds_given_value(const ParamRecord& params, const Setting& setting) {
    const GivenSetting* const entry = find_given(setting);
    return entry && entry->current == value_of(params, setting);
}

// The first telling fixes the heading. Later ones replace the wording under that heading, even
// when they are called with another trouble, and told keeps the wording that the next amendment
// has to find.
void tell(GivenSetting& entry, std::string_view trouble, const std::string& the_case) {
    if (entry.trouble.empty()) {
        entry.trouble = trouble;
        note_trouble_once(trouble, the_case);
    } else {
        amend_noted_case(entry.trouble, entry.told, the_case);
    }
    entry.told = the_case;
}

}  // namespace

bool is_read_as_count(std::string_view text) {
    // A text that is no number gives an empty optional, which equals no integer. "12" passes,
    // while "2.5" fails, as 2.5 is not 2.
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
    return shown(value_of(params, setting));
}

void note_misread_setting(const std::string& name, std::string_view text, const std::string& place,
                          const std::string& read_as) {
    note_trouble_once(misread_trouble,
                      formatted("%s %s%s, read as %s", name.c_str(), quote(text).c_str(),
                                place.c_str(), read_as.c_str()));
}

// The record must already hold the value read from text, since read is taken from there.
void take_given_setting(const ParamRecord& params, const Setting& setting, const std::string& name,
                        std::string_view text, const std::string& place) {
    const std::string shown_name =
        formatted("%s %s%s", name.c_str(), quote(text).c_str(), place.c_str());
    const SettingValue read = value_of(params, setting);
    // The table's values go into the record more than once; the same value is told once.
    if (GivenSetting* const entry = find_given(setting)) {
        if (entry->name == shown_name && entry->read == read) {
            // The record has the user's value again, so current goes back to it, while what was
            // told before is kept.
            entry->current = read;
            return;
        }
    }
    std::vector<GivenSetting>& given = registry().given;
    // A setting has one entry at most, so a command line option takes the place of the resource
    // file's value.
    std::erase_if(given, [&](const GivenSetting& entry) { return entry.setting == setting; });
    // The reference stays good because nothing is added to the vector after this. An empty place
    // marks an option.
    GivenSetting& entry = given.emplace_back(GivenSetting{
        setting, shown_name, read, read, is_read_as_written(setting, text), place.empty()});
    if (!entry.is_read_as_written) {
        tell(entry, misread_trouble, entry.name + ", read as " + shown(read));
    }
}

void note_setting_not_used(const ParamRecord& params, const Setting& setting,
                           const std::string& used, const std::string& why) {
    // Silent when the setting was not given or the record no longer holds the user's value;
    // otherwise the entry surely exists, and find_given can be dereferenced below.
    if (!holds_given_value(params, setting)) return;
    GivenSetting& entry = *find_given(setting);
    if (entry.is_read_as_written) {
        tell(entry, unused_setting_trouble, entry.name + ", run as " + used + why);
    } else {
        // A misread value already has its case, so both facts go into one text: what it was read
        // as, and what the run used.
        tell(entry, misread_trouble,
             entry.name + ", read as " + shown(entry.read) + " and run as " + used + why);
    }
}

void note_option_not_used(const ParamRecord& params, const Setting& setting,
                          const std::string& used, const std::string& why) {
    const GivenSetting* const entry = find_given(setting);
    if (entry && entry->is_option) note_setting_not_used(params, setting, used, why);
}

void settle_given_setting(const ParamRecord& params, const Setting& setting) {
    // Accepts the record's present value as the user's, so that a later note_setting_not_used
    // still applies to it.
    if (GivenSetting* const entry = find_given(setting)) entry->current = value_of(params, setting);
}

void take_program_options(std::span<const Setting> settings) {
    registry().program_options.assign(settings.begin(), settings.end());
}

bool is_program_option(const Setting& setting) {
    return std::ranges::find(registry().program_options, setting) !=
           registry().program_options.end();
}

void forget_given_settings() {
    // Drops the list of program options together with the given settings.
    registry() = {};
}

std::string shown_value(int value) {
    return std::to_string(value);
}

std::string shown_value(long value) {
    return std::to_string(value);
}

std::string shown_value(double value) {
    // Six significant digits and no trailing zeros: 0.5 is shown as "0.5", and 0.1234567 as
    // "0.123457".
    return formatted("%g", value);
}

std::string shown_value(const std::string& value) {
    return value;
}

}  // namespace vintara
