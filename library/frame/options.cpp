/*
 * Holds the options as text in table rows and moves them to and from the typed record of settings.
 * An edit changes only its row; settling converts the edited rows into the record, lets the
 * program correct it, and rewrites every row from the result. A new resource file, directory or
 * stem settles first, so that pending edits reach the record before the change. After a file or
 * stem, each row's old text is compared with the record to find what was replaced.
 */
#include "frame/options.h"

#include <algorithm>
#include <type_traits>
#include <vector>

#include "base/notice.h"
#include "base/path.h"
#include "frame/resource_file.h"

namespace vintara {
namespace {

std::string value_text(const ParamRecord& params, const Setting& setting) {
    const auto text_of = [&params](auto field) -> std::string {
        if constexpr (std::is_same_v<decltype(field), std::string ParamRecord::*>) {
            return params.*field;
        } else {
            // A double gets six decimals, so a walk of 2.0 becomes "2.000000".
            return std::to_string(params.*field);
        }
    };
    return std::visit(text_of, setting);
}

// After a change to the record that may have overridden what the user gave. `cause` is the
// switch or the menu entry that made it, such as "-X rice".
void refill(OptionTable& table, const ParamRecord& params, const std::string& cause) {
    // The rows must still show the record as it was before the change. A row whose text comes out
    // the same stays given, and gets no note.
    for (OptionRow& row : table.rows) {
        const std::string now = value_text(params, row.option.setting);
        if (row.value == now) continue;
        if (row.is_given) {
            note_trouble_once(
                unused_setting_trouble,
                formatted("option %s %s, run as %s (replaced by %s)", row.option.key,
                          quote(row.given_text).c_str(),
                          shown_setting(params, row.option.setting).c_str(), cause.c_str()));
        }
        row.is_given = false;
    }
    fill_option_table(table, params);
}

}  // namespace

OptionTable create_option_table(const Program& program, ParamRecord& params) {
    OptionTable table{program};
    std::vector<Setting> settings;
    for (const Option& option : program.options) {
        settings.push_back(option.setting);
        // Goes into the record, from which the fill below then takes the row's text.
        if (option.own_default) assign_setting(params, option.setting, option.own_default);
        table.rows.push_back({option});
    }
    take_program_options(settings);
    fill_option_table(table, params);
    return table;
}

OptionRow& option_row(OptionTable& table, std::string_view key) {
    // The string_view makes this a comparison of characters, not of addresses.
    return *std::ranges::find(table.rows, key, [](const OptionRow& row) { return row.option.key; });
}

void edit_option(OptionRow& row, std::string_view value) {
    row.value = row.given_text = value;
    // is_edited lasts until the next fill, is_given until refill sees another value in the record.
    row.is_edited = row.is_given = true;
}

void fill_option_table(OptionTable& table, const ParamRecord& params) {
    for (OptionRow& row : table.rows) {
        row.value = value_text(params, row.option.setting);
        row.is_edited = false;
    }
}

// Only edited values are converted: the table shows six decimals, and the record may hold more.
void apply_option_table(OptionTable& table, ParamRecord& params) {
    for (const OptionRow& row : table.rows) {
        if (!row.is_edited) continue;
        assign_setting(params, row.option.setting, row.value);
        take_given_setting(params, row.option.setting, formatted("option %s", row.option.key),
                           row.value, "");
    }
    // Runs even when no row was edited.
    if (table.program.correct_options) table.program.correct_options(table, params);
}

void settle_option_table(OptionTable& table, ParamRecord& params) {
    apply_option_table(table, params);
    fill_option_table(table, params);
}

void switch_resource_file(OptionTable& table, ParamRecord& params, const std::string& name) {
    settle_option_table(table, params);
    params.resource_file = name;
    // The run goes on with the settings it has, which may not be those the user meant.
    if (!read_resource_file(params, name)) {
        if (!file_exists(name)) report_open_failure(name, "r");
        note_trouble(
            "resource files that cannot be read, so that the run keeps the settings it had", name);
    }
    // The rows still hold the texts from before the file was read. Putting them back before refill
    // keeps these options from being noted as replaced.
    for (const OptionRow& row : table.rows) {
        if (row.option.own_default) assign_setting(params, row.option.setting, row.value);
    }
    refill(table, params, "-R " + name);
}

void set_work_directory(OptionTable& table, ParamRecord& params, const std::string& directory) {
    settle_option_table(table, params);
    params.workdir = directory;
    append_backslash(params.workdir);
}

void set_stem(OptionTable& table, ParamRecord& params, const std::string& stem) {
    settle_option_table(table, params);
    // Overwrites names the user gave: after a map of "a.map", the stem "rice" makes it "rice.map",
    // and refill notes the loss.
    make_default_file_names(stem, params);
    refill(table, params, "-X " + stem);
}

}  // namespace vintara
