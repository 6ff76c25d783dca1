/*
 * Drives a program through its start, its own work and its end, with exceptions as the way out of
 * each stage. The start settles the options into one Run, on which the program's work and the
 * closing steps then operate. File names get their directory before they are compared with each
 * other, and the log is opened only after that comparison. Notices gathered on the way are held
 * back until the work has ended or failed, and then go to standard error and the log. The end
 * takes the directory off the names again, so nothing that opens files by the record's names may
 * come after that.
 */
#include "frame/run.h"

#include <cstdio>
#include <new>
#include <stdexcept>

#include "base/clock.h"
#include "base/notice.h"
#include "frame/menu.h"
#include "frame/parameter_check.h"
#include "frame/resource_file.h"
#include "numeric/random.h"

namespace vintara {
namespace {

// The command line over the resource file, and the menu over both.
void settle_options(std::span<const char* const> arguments, OptionTable& table, Run& run) {
    ParamRecord& params = run.params;
    // A verbosity at or above verbosity::automatic is a plain level with the mark added: automatic
    // + 1 becomes level 1 with is_automatic set. Everything later sees the plain level.
    const auto take_automatic_mark = [&] {
        if (params.Verbosity < verbosity::automatic) return;
        params.Verbosity -= verbosity::automatic;
        run.is_automatic = true;
    };
    // Takes a mark that the record already has, before an argument can overwrite the verbosity and
    // the mark with it.
    take_automatic_mark();
    if (process_arguments(arguments, run.origin, table, params)) run.is_automatic = true;
    take_automatic_mark();  // of a resource file that the command line named
    // Without a name, write_resource_file would write nothing at the end of the run.
    if (params.resource_file.empty()) params.resource_file = default_resource_file;
    if (!run.is_automatic) show_banner_and_menu(table, params);
    apply_option_table(table, params);
}

void open_log(const Run& run, const OptionTable& table) {
    // Asked before append_output opens the file, which would create it and make every log look
    // like an old one.
    const bool is_new = !file_exists(run.params.error);
    OutputFile log = append_output(run.params.error, Duty::side_file);
    if (is_new) write_output_header(run.origin, FileType::log, log);
    // Scripts run single permutations by the thousand; their usage texts would swamp the log.
    if (run.params.permutations != 1) {
        print(log, "\n");
        show_usage(run.origin, table, log);
        print_rule(log, '.', frame_rule_width);
        print(log, "\n");
    }
    // Closed at once, because log_text later appends to the file by its name.
    close_file(log);
}

Run start_program(const Program& program, std::span<const char* const> command_line) {
    Run run{create_params(), {command_line.empty() ? "" : command_line[0], format_current_time()}};
    ParamRecord& params = run.params;
    OptionTable table = create_option_table(program, params);
    // The first argument is the program's name and is skipped. An empty command line has nothing
    // to skip, and subspan(1) on it would be undefined.
    settle_options(command_line.subspan(command_line.empty() ? 0 : 1), table, run);
    // Collected after settle_options, so that options given in the menu are in the set as well.
    for (const OptionRow& row : table.rows) {
        if (row.is_given) run.given_options.insert(row.option.key);
    }
    prepend_work_directory_to_names(params);
    validate_parameters(params, nullptr);
    // Brings the table up to the record after the directory and the checks, so that the usage text
    // in the log and on the console shows the values the run works with.
    fill_option_table(table, params);
    run.origin.seed = params.seed;
    seed_random_streams(params.seed);
    // Has to come before open_log, which would otherwise append to a file that the run is about to
    // read.
    refuse_writes_over_inputs(program, params);
    open_log(run, table);
    if (shows_progress(params)) show_usage(run.origin, table, console());
    return run;
}

// A name that the user may have meant otherwise, wherever the run took its cross from.
void note_odd_cross_name(const CrossType& cross) {
    if (!cross.odd_name) return;
    note_trouble("cross names of no documented form",
                 quote(*cross.odd_name) + " is read as " + cross_name_as_given(cross));
}

// At any verbosity, on standard error and in the log.
void give_notices(const ParamRecord& params) {
    for (const Notice& notice : pending_notices()) {
        const std::string line = formatted("Notice: %s: %ld (%s)\n", notice.trouble.c_str(),
                                           notice.count, shown_cases(notice).c_str());
        show_progress(params, "\n");
        // The console is buffered apart from standard error; flushing it first keeps the messages
        // in order when both go to one terminal.
        flush_file(console());
        std::fputs(line.c_str(), stderr);
        log_text(params, "\n" + line);
    }
}

void finish_program(Run& run) {
    ParamRecord& params = run.params;
    const std::string times =
        formatted("\nProgram started: %sand finished:    %s", run.origin.start_time.c_str(),
                  format_current_time().c_str());
    const auto rule = [](char character) {
        return "\n" + std::string(frame_rule_width, character);
    };
    show_progress(params, "\n%s%s", rule('.').c_str(), times.c_str());
    // Comes before the directory is taken off, since log_text finds the log by the name in the
    // record.
    log_text(params, times + rule('#'));
    // The names are saved without the directory, because start_program puts it in front of them
    // again in the next run. The path passed to write_resource_file is read after this as well.
    strip_directory_from_names(params);
    write_resource_file(params, params.resource_file);
    if (shows_progress(params)) {
        print_boxed_message("\n Aside from deallocating memory, this program is finished.\n");
    }
}

void run_road(void (*road)(Run&), Run& run) {
    try {
        road(run);
    } catch (const Failure& failure) {
        // What was passed over or taken for something else may be what the refusal is about.
        give_notices(run.params);
        // The reason goes to the log here and to standard error in run_to_its_end, which the
        // rethrown failure reaches next. As finish_program is then passed over, a failed run
        // leaves the resource file as it was.
        log_text(run.params, formatted("\n%s\n", failure.what()));
        show_progress(run.params, "\n");
        throw;
    }
}

ExitCode report_fatal_error(const char* message) {
    flush_file(console());
    std::fprintf(stderr, "Numerical Recipes run-time error...\n%s\n...now exiting to system...\n",
                 message);
    return ExitCode::failure;
}

ExitCode run_to_its_end(const Program& program, void (*road)(Run&),
                        std::span<const char* const> command_line) {
    try {
        Run run = start_program(program, command_line);
        run_road(road, run);
        // Waits for the program's work, which may have taken the cross from a data set, and
        // precedes give_notices, which shows the note.
        note_odd_cross_name(run.params);
        give_notices(run.params);
        finish_program(run);
        return ExitCode::success;
    } catch (const EarlyExit& exit) {
        return exit.exit_code;
    } catch (const Failure& failure) {
        flush_file(console());
        std::fprintf(stderr, "%s\n", failure.what());
        return failure.exit_code;
    } catch (const FatalError& error) {
        return report_fatal_error(error.what());
    } catch (const std::bad_alloc&) {
        return report_fatal_error("allocation failure");
    } catch (const std::length_error&) {
        // A container asked for more elements than it can ever hold throws length_error instead of
        // bad_alloc; both are told as the same failure.
        return report_fatal_error("allocation failure");
    }
}

}  // namespace

// The log and the resource file are every program's. The resource file is read at the start and
// rewritten at the end, in the current directory.
void refuse_writes_over_inputs(const Program& program, const ParamRecord& params) {
    FileRoles roles = program.file_roles ? program.file_roles(params) : FileRoles{};
    // A copy, because the run still needs the directory in its names. Only the resource file's
    // name is taken from it; the log is compared under its full name.
    ParamRecord plain = params;
    strip_directory_from_names(plain);
    const FileRole resource_file{plain.resource_file, "resource file", "-R"};
    // On both lists, so that a clash shows either way: a program's output of that name would hit a
    // file that is read, and a program's input of that name a file that is written.
    roles.reads.push_back(resource_file);
    roles.writes.push_back(resource_file);
    roles.writes.push_back({params.error, "log", "-e"});
    refuse_writes_over_reads(roles);
}

int run_program(const Program& program, void (*road)(Run&), int argc, const char* const* argv) {
    // Were a standard stream closed, a results file would take its place and get the messages too.
    const auto placeholder = [] { return Stream(std::fopen("/dev/null", "r")); };
    // fopen takes the lowest free descriptors, so three placeholders are enough to fill 0, 1 and 2
    // if they are closed. The array lives until the run has returned, which keeps them taken.
    const Stream placeholders[] = {placeholder(), placeholder(), placeholder()};
    return static_cast<int>(run_to_its_end(program, road, {argv, argv + argc}));
}

void log_text(const ParamRecord& params, const std::string& text) {
    append_text_to_file(params.error, text);
}

void note_simulation_settings(const Run& run, std::span<const char* const> keys) {
    for (const char* const key : keys) {
        if (!run.given_options.contains(key)) continue;
        note_trouble("settings of a simulation, which a translation does not use", key);
    }
}

std::string source_of_option(const Run& run, const char* key) {
    // A given option overrides the file, so it is looked up first. The file is looked for at the
    // time of the call, so ask before finish_program, which may create it.
    if (run.given_options.contains(key)) return formatted("from %s", key);
    const std::string& resource_file = run.params.resource_file;
    return file_exists(resource_file) ? "from the resource file " + resource_file : "by default";
}

OutputFile create_with_header(const Run& run, const std::string& name, FileType type) {
    OutputFile file = create_output(name);
    write_output_header(run.origin, type, file);
    return file;
}

OutputFile append_with_header(const Run& run, const std::string& name, FileType type) {
    OutputFile file = append_output(name);
    // Written on every append, unlike in open_log, so each run's part of the file starts with its
    // own header.
    write_output_header(run.origin, type, file);
    return file;
}

}  // namespace vintara
