// A folder of its own for every test, and the files and texts in it.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

namespace vintara::test {

// The test runs in a new, empty current directory, under Haldane's map function.
class InScratchFolder : public testing::Test {
protected:
    InScratchFolder();
    ~InScratchFolder() override;

private:
    std::filesystem::path previous_;
    std::filesystem::path folder_;
};

void write_file(const std::string& name, const std::string& text);
// Empty when there is no such file.
std::string read_file(const std::string& name);

// The text with the first `from` replaced. The test fails when there is none.
std::string replaced(std::string text, const std::string& from, const std::string& to);

testing::AssertionResult contains(const std::string& text, const std::string& part);

// The text from the first `start` on. The test fails when there is none.
std::string text_from(const std::string& text, const std::string& start);

// The lines after the first one that holds `start`, up to the next `end`, as the numbers in their
// fields. A field that is no number gives nan; blank lines are left out. The test fails when
// there is no row, since two runs that wrote nothing would agree.
using Table = std::vector<std::vector<double>>;
Table table_between(const std::string& text, const std::string& start, const std::string& end);

// The same for a table that may be empty. Its `start` must still be there.
Table any_rows_between(const std::string& text, const std::string& start, const std::string& end);

// The reason of the Failure or FatalError that `step` throws; "no failure" when it throws none.
std::string failure_of(const std::function<void()>& step);

// What `step` notes, a line for each kind: "trouble: count (first case)".
std::string notices_of(const std::function<void()>& step);

// One way to damage a fixture, and what the refusal or the notice must say.
struct Damage {
    const char* from;
    const char* to;  // null cuts the file off at `from`
    const char* reason;
};

// Writes each damaged form of the text to the file and expects `read` to refuse it.
void expect_refusals(const std::string& name, const std::string& text,
                     const std::vector<Damage>& damages, const std::function<void()>& read);

// The same for damage that draws a notice. The text as it stands must draw none.
void expect_notices(const std::string& name, const std::string& text,
                    const std::vector<Damage>& damages, const std::function<void()>& read);

std::string with_crlf(const std::string& text);

// The text `count` times over.
std::string repeated(int count, const std::string& text);

// The header that `program` writes at the top of a results file of that type, at the time that the
// tests show ("It is noon").
std::string results_header(const char* program, const char* type, const char* path);

}  // namespace vintara::test
