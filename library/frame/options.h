// A program's options: one table serves the command line, the usage text and the menu.
#pragma once

#include <span>
#include <string>
#include <string_view>

#include "base/array.h"
#include "frame/file_roles.h"
#include "frame/params.h"
#include "frame/setting.h"

namespace vintara {

struct Option {
    const char* key;
    const char* label;
    Setting setting;
    // When given, the option starts from this value, and no resource file ever sets it.
    const char* own_default = nullptr;
};

enum class ProgramId {
    drovik = 2,
    tambrel = 3,
    kolvane = 6,
    emtoran = 7,
    sardeen = 8,
    ombrisk = 10,
    wirrel = 61,
    pelloran = 71,
};

struct OptionTable;

// What the frame needs to know of a program.
struct Program {
    ProgramId program_id;
    const char* purpose;
    std::span<const Option> options;
    // Runs whenever the table's values have gone into the record, before the working directory is
    // put in front of the names. May be null.
    void (*correct_options)(OptionTable& table, ParamRecord& params) = nullptr;
    // The files that a run of these parameters reads and writes, besides the log and the resource
    // file. The frame looks at them before anything is written. May be null.
    FileRoles (*file_roles)(const ParamRecord& params) = nullptr;
};

struct OptionRow {
    Option option;
    std::string value;
    std::string given_text;  // the user's, while is_given
    bool is_edited = false;  // the value is the user's text, and not the record's
    bool is_given = false;   // by the user, and not since replaced by a resource file or a stem
};

// The options as text, while the user may still change them.
struct OptionTable {
    Program program;
    Array<OptionRow> rows;
};

OptionTable create_option_table(const Program& program, ParamRecord& params);

// The key must be one of the program's.
OptionRow& option_row(OptionTable& table, std::string_view key);

void edit_option(OptionRow& row, std::string_view value);

// From the record to the table, and from the table to the record.
void fill_option_table(OptionTable& table, const ParamRecord& params);
void apply_option_table(OptionTable& table, ParamRecord& params);

// There and back, so that the table shows the values as the program corrected them.
void settle_option_table(OptionTable& table, ParamRecord& params);

// The three changes that the command line and the menu can make to the whole record.
void switch_resource_file(OptionTable& table, ParamRecord& params, const std::string& name);
void set_work_directory(OptionTable& table, ParamRecord& params, const std::string& directory);
void set_stem(OptionTable& table, ParamRecord& params, const std::string& stem);

}  // namespace vintara
