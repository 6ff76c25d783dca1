/*
 * Lets the user set a run's options, from the command line and in a numbered menu. Both edit the
 * rows of an OptionTable and can change the ParamRecord that goes with it. process_arguments tells
 * by its result whether the run is automatic, and show_banner_and_menu loops until a number asks
 * to continue. Help and the quit entries do not return to their callers: they throw EarlyExit with
 * an exit code, so code after these calls runs only when the program is to go on.
 */
#include "frame/menu.h"

#include <algorithm>
#include <cstdio>

#include "base/console.h"
#include "frame/resource_file.h"

namespace vintara {
namespace {

constexpr const char* nothing_done = "\n Now exiting program without doing any calculations.";

void show_banner(OutputFile& file) {
    print_rule(file, '=', frame_rule_width);
    print(file, "\n\t%s", version_line);
}

// ---- Command line ----

// `value` is the next argument, or null after the last.
void process_switch(std::string_view argument, const char* value, const Origin& origin,
                    OptionTable& table, ParamRecord& params) {
    // Only the character after the dash decides, so "-Verbose" acts as "-V". -R, -W and -X do
    // nothing when no argument follows.
    switch (nth_character(argument, 2)) {
        case 'V': params.Verbosity = verbosity::silent; return;
        case 'R':
            if (value) switch_resource_file(table, params, value);
            return;
        case 'W':
            if (value) set_work_directory(table, params, value);
            return;
        case 'X':
            if (value) set_stem(table, params, value);
            return;
        case 'h':
            show_usage(origin, table, console());
            if (shows_progress(params)) print_boxed_message(nothing_done);
            throw EarlyExit{ExitCode::success};
        default:
            std::fprintf(stderr, "\n\tThere is no such argument [%s ]...\n",
                         std::string(argument).c_str());
    }
}

// ---- Menu ----

// The entries after the options, numbered on from the last option shown.
enum FrameEntry {
    // Starts at 1 because the value is added to the number of options shown: with 7 options the
    // entries are 8 to 12, and show_banner_and_menu subtracts 7 to get back. The values must stay
    // contiguous, since the range test there looks only at the first and the last.
    resource_entry = 1,
    stem_entry,
    directory_entry,
    quit_entry,
    save_and_quit_entry
};

// While its first option names a file to translate, a program hides its simulation options.
std::optional<int> options_shown_when_translating(ProgramId program_id) {
    if (program_id == ProgramId::drovik) return 5;
    if (program_id == ProgramId::tambrel) return 7;
    return std::nullopt;
}

int shown_options(const OptionTable& table) {
    const std::optional<int> shortened = options_shown_when_translating(table.program.program_id);
    // The first option decides: while its value is empty, or for a program without a shortened
    // menu, every row is shown.
    return shortened && !table.rows[1].value.empty() ? *shortened : table.rows.size();
}

void show_menu(const OptionTable& table, const ParamRecord& params, int shown) {
    print_rule(console(), '=', frame_rule_width);
    print("\nNo.          Options                                    Values:");
    print_rule(console(), '-', frame_rule_width);
    print("\n 0. Continue with these parameters");
    for (int i = 1; i <= shown; ++i) {
        print("\n%2d. %-50s  %-15s", i, table.rows[i].option.label, table.rows[i].value.c_str());
    }
    print_rule(console(), '-', frame_rule_width);
    print("\n%2d. Specify Resource File                               %-15s",
          shown + resource_entry, params.resource_file.c_str());
    print("\n%2d. Change Filename stem                                %-15s", shown + stem_entry,
          params.stem.c_str());
    print("\n%2d. Change Working Directory: %s", shown + directory_entry, params.workdir.c_str());
    print("\n%2d. Quit", shown + quit_entry);
    print("\n%2d. Quit, but update the Resource File", shown + save_and_quit_entry);
    print_rule(console(), '=', frame_rule_width);
    print("\n\n\tPlease enter a number... ");
}

void change_with_answer(void (*change)(OptionTable&, ParamRecord&, const std::string&),
                        OptionTable& table, ParamRecord& params) {
    const std::string answer = read_console_line();
    // An empty answer leaves the setting as it is.
    if (!answer.empty()) change(table, params, answer);
}

void run_frame_entry(FrameEntry entry, OptionTable& table, ParamRecord& params) {
    switch (entry) {
        case resource_entry:
            apply_option_table(table, params);
            print("\nChange resource file (%s)  to ... ? ", params.resource_file.c_str());
            return change_with_answer(switch_resource_file, table, params);
        case stem_entry:
            apply_option_table(table, params);
            print("\nChange filename stem (%s) to ... ? ", params.stem.c_str());
            return change_with_answer(set_stem, table, params);
        case directory_entry:
            print("\nChange working directory (%s) to ... ? ", params.workdir.c_str());
            return change_with_answer(set_work_directory, table, params);
        case quit_entry:
            if (shows_progress(params)) print_boxed_message(nothing_done);
            throw EarlyExit{ExitCode::quit};
        case save_and_quit_entry:
            if (shows_progress(params)) {
                print_boxed_message("\n Will exit after updating resource file.");
            }
            // write_resource_file is given the record and not the table, so the table has to be
            // applied first; change_option may have left the file to translate in the table only.
            apply_option_table(table, params);
            write_resource_file(params, params.resource_file);
            throw EarlyExit{ExitCode::quit};
    }
}

// A new value goes through the record at once, unless it names the file to translate.
void change_option(int number, OptionTable& table, ParamRecord& params) {
    OptionRow& row = table.rows[number];
    print("\nChange %s from [ %s ] to ... ? ", row.option.label, row.value.c_str());
    const std::string answer = read_console_line();
    // A lone point clears the value, since an empty answer already means to keep it.
    if (answer == ".") {
        edit_option(row, "");
    } else if (!answer.empty()) {
        edit_option(row, answer);
        // Row 1 is the file to translate only in the programs for which
        // options_shown_when_translating gives a number; there the value waits in the table, where
        // shown_options finds it in the next round.
        const bool is_input =
            number == 1 && options_shown_when_translating(table.program.program_id);
        if (!is_input) settle_option_table(table, params);
    }
}

}  // namespace

void print_boxed_message(const char* text) {
    print_rule(console(), '=', frame_rule_width);
    print("%s\n  You may need to click on the upper right X to close this screen", text);
    print_rule(console(), '=', frame_rule_width);
    print("\n");
}

void show_usage(const Origin& origin, const OptionTable& table, OutputFile& file) {
    show_banner(file);
    print_rule(file, '=', frame_rule_width);
    // No newline stands before PROGRAM because start_time ends with one.
    print(file, "\nTIME:    %sPROGRAM: %s", origin.start_time.c_str(), origin.program.c_str());
    print(file, "\nPURPOSE: %s\nUSAGE:   %s ", table.program.purpose, origin.program.c_str());
    for (const OptionRow& row : table.rows.slice(1, 3)) print(file, " [%-3s x] ", row.option.key);
    print(file, "...\nDEFAULTS:");
    for (const OptionRow& row : table.rows) {
        print(file, "\n  [%3s  %15s ] %-50s", row.option.key, row.value.c_str(), row.option.label);
    }
    print(file,
          "\n\n  Also: [-h] for help, [-A] for automatic,  [-V] for non-Verbose"
          "\n  [-W path] for a working directory, [-R file] to specify a resource"
          "\n  file and [-X stem] to specify a filename stem.\n");
}

// A value is examined again as an argument, so one that begins with "-" draws a message.
bool process_arguments(std::span<const char* const> arguments, const Origin& origin,
                       OptionTable& table, ParamRecord& params) {
    bool is_automatic = false;
    for (std::size_t i = 0; i < arguments.size(); ++i) {
        const std::string_view argument = arguments[i];
        const char* const value = i + 1 < arguments.size() ? arguments[i + 1] : nullptr;
        // The program's own options are looked up first, so a key in the table takes precedence
        // over a switch of the same spelling.
        const auto row = std::ranges::find(table.rows, argument,
                                           [](const OptionRow& r) { return r.option.key; });
        if (row != table.rows.end()) {
            // An option at the very end has no value after it and keeps the one it had.
            if (value) edit_option(*row, value);
        } else if (argument.starts_with("-A")) {
            // Handled here and not in process_switch, because it changes neither table nor record
            // but the result.
            is_automatic = true;
        } else if (argument.starts_with('-')) {
            process_switch(argument, value, origin, table, params);
        }
    }
    return is_automatic;
}

void show_banner_and_menu(OptionTable& table, ParamRecord& params) {
    show_banner(console());
    for (;;) {
        // Counted anew in each round, because naming or clearing the file to translate can change
        // how many options are shown, and with that the numbers of the entries after them.
        const int shown = shown_options(table);
        show_menu(table, params, shown);
        const int number = read_console_int();
        // These numbers are tested before the table's, since in a shortened menu they may also be
        // indexes of hidden rows. With 5 options shown, 6 means the resource file and not option
        // 6.
        if (number >= shown + resource_entry && number <= shown + save_and_quit_entry) {
            run_frame_entry(static_cast<FrameEntry>(number - shown), table, params);
        } else if (table.rows.has_index(number)) {
            change_option(number, table, params);
        } else {
            // Zero, like any number that is neither an entry nor a row, means to go on with the
            // run.
            return;
        }
    }
}

}  // namespace vintara
