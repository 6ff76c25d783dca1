// The ways in which a run ends early. run_program turns each into its message and exit code.
#pragma once

#include <stdexcept>
#include <string>

namespace vintara {

enum class ExitCode {
    success = 0,
    failure = 1,
    quit = 2,  // from the menu; also a QTL of Ombrisk's model that lies in no marker interval
};

// The run cannot go on. what() is one line that names the file or option and what is wrong.
struct Failure : std::runtime_error {
    explicit Failure(const std::string& reason, ExitCode code = ExitCode::failure)
        : std::runtime_error(reason), exit_code(code) {}

    ExitCode exit_code;
};

// Exhausted memory, or impossible arguments of a numerical routine.
struct FatalError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// The user asked for help or left the menu: nothing is wrong, and nothing more is to be done.
struct EarlyExit {
    ExitCode exit_code;
};

// Throws the Failure "subject: reason". The subject is a file name or an option.
[[noreturn, gnu::format(printf, 2, 3)]] void refuse(const std::string& subject, const char* format,
                                                    ...);

[[noreturn]] void fatal_error(const char* message);

}  // namespace vintara
