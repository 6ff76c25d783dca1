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

// The lines after the first one that holds `start`, up to the next `end`, as the numbers in their
// fields. A field that is no number gives nan; blank lines are left out.
using Table = std::vector<std::vector<double>>;
Table table_between(const std::string& text, const std::string& start, const std::string& end);

// The reason of the Failure or FatalError that `step` throws; "no failure" when it throws none.
std::string failure_of(const std::function<void()>& step);

}  // namespace vintara::test
