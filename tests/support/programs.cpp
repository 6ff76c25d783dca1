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
    const int status =
        std::system((environment + "(" + command + ") <.stdin >.stdout 2>.stderr").c_str());
    return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, read_file(".stdout"),
            read_file(".stderr")};
}

testing::AssertionResult succeeds(const std::string& command) {
    const Outcome outcome = run(command + " -A -V");
    if (outcome.exit_code == 0) return testing::AssertionSuccess();
    return testing::AssertionFailure()
           << command << " ended with " << outcome.exit_code << ": " << outcome.err;
}

testing::AssertionResult is_refused(const std::string& command, const std::string& reason) {
    const Outcome outcome = run(command + " -A -V");
    if (outcome.exit_code != 1) {
        return testing::AssertionFailure()
               << command << " ended with " << outcome.exit_code << ": " << outcome.err;
    }
    const testing::AssertionResult is_shown = contains(outcome.err, reason);
    return is_shown ? contains(read_file("vintara.log"), reason) : is_shown;
}

testing::AssertionResult is_all_finite(const std::string& text) {
    for (const std::string_view field : split_fields(text)) {
        if (field == "nan" || field == "inf" || field.ends_with("-nan") ||
            field.ends_with("-inf")) {
            return testing::AssertionFailure() << field << " in:\n" << text.substr(0, 4000);
        }
    }
    return testing::AssertionSuccess();
}

}  // namespace vintara::test
