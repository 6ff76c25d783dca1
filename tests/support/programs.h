// Running the built programs as a user would.
#pragma once

#include <gtest/gtest.h>

#include <string>

namespace vintara::test {

struct Outcome {
    int exit_code = 0;
    std::string out;
    std::string err;
};

// A shell command in the current directory, with the built programs on the path.
Outcome run(const std::string& command, const std::string& input = "");

// Runs the command with "-A -V" added, and expects exit code 0.
testing::AssertionResult succeeds(const std::string& command);

// The same, expecting nothing on standard error.
testing::AssertionResult succeeds_quietly(const std::string& command);

// The same, expecting `notice` both on standard error and in vintara.log.
testing::AssertionResult gives_notice(const std::string& command, const std::string& notice);

// The same, expecting exit code 1 and `reason` both on standard error and in vintara.log.
testing::AssertionResult is_refused(const std::string& command, const std::string& reason);

// Whether there is a text, and none of its fields is nan or inf.
testing::AssertionResult is_all_finite(const std::string& text);

}  // namespace vintara::test
