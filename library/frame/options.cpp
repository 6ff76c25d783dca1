#include "frame/options.h"

#include <algorithm>
#include <type_traits>
#include <utility>
#include <vector>

#include "base/path.h"
#include "frame/resource_file.h"

namespace vintara {
namespace {

std::string value_text(const ParamRecord& params, const Setting& setting) {
    const auto text_of = [&params](auto field) -> std::string {
        if constexpr (std::is_same_v<decltype(field), std::string ParamRecord::*>) {
            return params.*field;
        } else {
            return std::to_string(params.*field);
        }
    };
    return std::visit(text_of, setting);
}

// After a change to the record that may have overridden what the user gave.
void refill(OptionTable& table, const ParamRecord& params) {
    for (OptionRow& row : table.rows) {
        if (row.value != value_text(params, row.option.setting)) row.is_given = false;
    }
    fill_option_table(table, params);
}

}  // namespace

OptionTable create_option_table(const Program& program, ParamRecord& params) {
    OptionTable table{program};
    for (const Option& option : program.options) {
        if (option.own_default) assign_setting(params, option.setting, option.own_default);
        table.rows.push_back({option});
    }
    fill_option_table(table, params);
    return table;
}

OptionRow& option_row(OptionTable& table, std::string_view key) {
    return *std::ranges::find(table.rows, key, [](const OptionRow& row) { return row.option.key; });
}

void edit_option(OptionRow& row, std::string_view value) {
    row.value = value;
    row.is_edited = row.is_given = true;
}

void fill_option_table(OptionTable& table, const ParamRecord& params) {
    for (OptionRow& row : table.rows) {
        row.value = value_text(params, row.option.setting);
        row.is_edited = false;
    }
}

// Only edited values are converted: the table shows six decimals, and the record may hold more.
// A value that is not read as written is told with what the program made of it.
void apply_option_table(OptionTable& table, ParamRecord& params) {
    std::vector<std::pair<Option, std::string>> misread;
    for (const OptionRow& row : table.rows) {
        if (!row.is_edited) continue;
        assign_setting(params, row.option.setting, row.value);
        if (!is_read_as_written(row.option.setting, row.value)) {
            misread.emplace_back(row.option, row.value);
        }
    }
    if (table.program.correct_options) table.program.correct_options(table, params);
    for (const auto& [option, text] : misread) {
        note_misread_setting(formatted("option %s", option.key), text, "",
                             shown_setting(params, option.setting));
    }
}

void settle_option_table(OptionTable& table, ParamRecord& params) {
    apply_option_table(table, params);
    fill_option_table(table, params);
}

void switch_resource_file(OptionTable& table, ParamRecord& params, const std::string& name) {
    settle_option_table(table, params);
    params.resource_file = name;
    read_resource_file(params, name);
    for (const OptionRow& row : table.rows) {
        if (row.option.own_default) assign_setting(params, row.option.setting, row.value);
    }
    refill(table, params);
}

void set_work_directory(OptionTable& table, ParamRecord& params, const std::string& directory) {
    settle_option_table(table, params);
    params.workdir = directory;
    append_backslash(params.workdir);
}

void set_stem(OptionTable& table, ParamRecord& params, const std::string& stem) {
    settle_option_table(table, params);
    make_default_file_names(stem, params);
    refill(table, params);
}

}  // namespace vintara
