// The start and the end of a run, which are the same in every program.
#pragma once

#include <set>
#include <span>
#include <string>

#include "base/failure.h"
#include "base/output_file.h"
#include "frame/file_type.h"
#include "frame/options.h"
#include "frame/params.h"

namespace vintara {

struct Run {
    ParamRecord params;         // checked, and with the working directory in front of every name
    Origin origin;              // for the headers of the files that the run writes
    bool is_automatic = false;  // nobody is there to answer a question
    // The keys of the options that the user gave, on the command line or in the menu.
    std::set<std::string, std::less<>> given_options;
};

// The whole of a program's main. It settles the parameters, seeds the random streams and opens the
// log; calls `road`, the program's own work; then gives the notices, closes the log and rewrites
// the resource file. Returns the exit code. This is the one place where a failure becomes a
// message.
int run_program(const Program& program, void (*road)(Run&), int argc, const char* const* argv);

void log_text(const ParamRecord& params, const std::string& text);

// Refuses the run when a file that it writes is one that it reads (the program's files, the log and
// the resource file). The start of every run checks; a program whose names of files hang on what
// its data set holds checks again once it has read the data set.
void refuse_writes_over_inputs(const Program& program, const ParamRecord& params);

// A run that translates does not simulate: of `keys`, the options of a simulation, those that the
// user gave are told.
void note_simulation_settings(const Run& run, std::span<const char* const> keys);

// Where the run took the value of an option from: "from -c", "from the resource file vintara.rc"
// or "by default".
std::string source_of_option(const Run& run, const char* key);

// Returns what `step` returns. When it fails, the log gets `text` ahead of the reason.
template <typename Step>
auto log_on_failure(const ParamRecord& params, const std::string& text, Step step) {
    try {
        return step();
    } catch (const Failure&) {
        log_text(params, text);
        throw;
    }
}

// create_output and append_output, with the output header written.
OutputFile create_with_header(const Run& run, const std::string& name, FileType type);
OutputFile append_with_header(const Run& run, const std::string& name, FileType type);

}  // namespace vintara
