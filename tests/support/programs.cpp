/*
 * Runs a shell command with its three streams tied to files in the current directory and turns the
 * outcome into googletest assertions. The checks on exit codes and messages all go through run,
 * then look at what it left on disk. Each run overwrites .stdin, .stdout and .stderr, so a check
 * must read them before the next command starts, and tests sharing a directory cannot run at once.
 */
#include "support/programs.h"

#include <sys/wait.h>

#include <cstdlib>

#include "base/text.h"
#include "support/files.h"

namespace vintara::test {

Outcome run(const std::string& command, const std::string& input) {
    // A sanitizer's report must not pass for a refusal, whose exit code is 1.
    const std::string environment = "export PATH=\"" VINTARA_BIN
                                    ":$PATH\" ASAN_OPTIONS=exitcode=99 UBSAN_OPTIONS=exitcode=99; ";
    write_file(".stdin", input);
    // The parentheses make the redirections cover the whole command, so in "a; b" both programs
    // write to the same files.
    const int status =
        std::system((environment + "(" + command + ") <.stdin >.stdout 2>.stderr").c_str());
    // If a signal ends the shell itself there is no exit code, and -1 matches no expected one.
    return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, read_file(".stdout"),
            read_file(".stderr")};
}

static testing::AssertionResult ends_with(int exit_code, const std::string& command) {
    // The options land at the end of the text, so in a pipeline they reach the last program alone.
    const Outcome outcome = run(command + " -A -V");
    if (outcome.exit_code == exit_code) return testing::AssertionSuccess();
    return testing::AssertionFailure()
           << command << " ended with " << outcome.exit_code << ": " << outcome.err;
}

static testing::AssertionResult ends_saying(int exit_code, const std::string& command,
                                            const std::string& text) {
    testing::AssertionResult result = ends_with(exit_code, command);
    if (result) result = contains(read_file(".stderr"), text);
    return result ? contains(read_file("vintara.log"), text) : result;
}

testing::AssertionResult succeeds(const std::string& command) {
    return ends_with(0, command);
}

testing::AssertionResult succeeds_quietly(const std::string& command) {
    const testing::AssertionResult result = succeeds(command);
    if (!result || read_file(".stderr").empty()) return result;
    return testing::AssertionFailure() << command << " said: " << read_file(".stderr");
}

testing::AssertionResult gives_notice(const std::string& command, const std::string& notice) {
    return ends_saying(0, command, notice);
}

testing::AssertionResult is_refused(const std::string& command, const std::string& reason) {
    return ends_saying(1, command, reason);
}

testing::AssertionResult is_all_finite(const std::string& text) {
    if (text.empty()) return testing::AssertionFailure() << "there is no text";
    for (const std::string_view field : split_fields(text)) {
        // Whole fields are compared, so a word that merely contains "nan" passes, while the suffix
        // test also catches a sign or prefix, as in "x=-inf".
        if (field == "nan" || field == "inf" || field.ends_with("-nan") ||
            field.ends_with("-inf")) {
            return testing::AssertionFailure() << field << " in:\n" << text.substr(0, 4000);
        }
    }
    return testing::AssertionSuccess();
}

}  // namespace vintara::test
