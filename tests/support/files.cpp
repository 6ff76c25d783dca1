/*
 * Runs each test in a temporary current directory, so fixtures go by bare names, and turns what
 * the tested code writes, throws or notes into text and tables to compare. The two damage checks
 * tie it together: they write a spoilt copy of a good text to a file, run the caller's reader on
 * it and search the resulting message for the expected reason. Most checks are non-fatal, so a
 * helper must still return something usable after its own check has failed.
 */
#include "support/files.h"

#include <cmath>
#include <cstdlib>
#include <fstream>
#include <sstream>

#include "base/failure.h"
#include "base/notice.h"
#include "base/text.h"
#include "frame/setting.h"
#include "genetics/map_function.h"

namespace vintara::test {

namespace fs = std::filesystem;

InScratchFolder::InScratchFolder() : previous_(fs::current_path()) {
    std::string name = (fs::temp_directory_path() / "vintara-test-XXXXXX").string();
    // mkdtemp writes the unique letters over the X's in place, so the string keeps its length.
    if (!mkdtemp(name.data())) throw std::runtime_error("no scratch folder");
    folder_ = name;
    fs::current_path(folder_);
    // The map function is a global, so a test that changed it would otherwise affect the next one.
    current_map_function = MapFunction::haldane;
}

InScratchFolder::~InScratchFolder() {
    // Leave the folder before deleting it, or the process would be left without a valid current
    // directory.
    fs::current_path(previous_);
    fs::remove_all(folder_);
}

void write_file(const std::string& name, const std::string& text) {
    // Binary mode keeps line ends as given, which CRLF fixtures need. The temporary stream closes
    // at the end of the statement, so a reader can open the file at once.
    std::ofstream(name, std::ios::binary) << text;
}

std::string read_file(const std::string& name) {
    std::ostringstream text;
    text << std::ifstream(name, std::ios::binary).rdbuf();
    return text.str();
}

std::string replaced(std::string text, const std::string& from, const std::string& to) {
    const std::size_t place = text.find(from);
    EXPECT_NE(place, std::string::npos) << "nothing to replace: " << from;
    // The check above does not stop the test, and replace would throw at npos.
    return place == std::string::npos ? text : text.replace(place, from.size(), to);
}

testing::AssertionResult contains(const std::string& text, const std::string& part) {
    if (text.find(part) != std::string::npos) return testing::AssertionSuccess();
    return testing::AssertionFailure() << "no \"" << part << "\" in:\n" << text.substr(0, 4000);
}

std::string text_from(const std::string& text, const std::string& start) {
    EXPECT_TRUE(contains(text, start));
    // Without the mark, npos is brought down to the size, which gives an empty text where substr
    // would throw.
    return text.substr(std::min(text.find(start), text.size()));
}

Table any_rows_between(const std::string& text, const std::string& start, const std::string& end) {
    EXPECT_TRUE(contains(text, start));
    const std::size_t mark = text.find(start);
    if (mark == std::string::npos) return {};

    // The search begins at the last character of `start`, so a `start` that ends in a newline uses
    // that one and loses no row. With "-s\n" found at 10, it begins at 12, the newline itself.
    const std::size_t from = std::min(text.find('\n', mark + start.size() - 1), text.size());
    // When `end` is missing, the count is still large enough to reach the end of the text.
    std::istringstream lines(text.substr(from, text.find(end, from) - from));
    Table table;
    for (std::string line; std::getline(lines, line);) {
        std::vector<double> row;
        // A nan keeps the later fields in their columns, but it equals nothing, itself included,
        // so tables that hold one never compare equal.
        for (const auto field : split_fields(line)) row.push_back(parse_real(field).value_or(NAN));
        if (!row.empty()) table.push_back(row);
    }
    return table;
}

Table table_between(const std::string& text, const std::string& start, const std::string& end) {
    const Table table = any_rows_between(text, start, end);
    EXPECT_FALSE(table.empty()) << "no rows after " << start;
    return table;
}

// Exceptions of other types pass through to the test.
std::string failure_of(const std::function<void()>& step) {
    try {
        step();
    } catch (const Failure& failure) {
        return failure.what();
    } catch (const FatalError& error) {
        return error.what();
    }
    return "no failure";
}

std::string notices_of(const std::function<void()>& step) {
    // Notices and given settings outlive a run, so both are reset to keep an earlier step out of
    // this result.
    pending_notices().clear();
    forget_given_settings();
    step();
    std::string text;
    for (const Notice& notice : pending_notices()) {
        text += formatted("%s: %ld (%s)\n", notice.trouble.c_str(), notice.count,
                          notice.first_case.c_str());
    }
    return text;
}

static std::string damaged(const std::string& text, const Damage& damage) {
    // An empty `to` deletes `from` and keeps the rest, unlike a null one.
    return damage.to ? replaced(text, damage.from, damage.to)
                     : text.substr(0, text.find(damage.from));
}

void expect_refusals(const std::string& name, const std::string& text,
                     const std::vector<Damage>& damages, const std::function<void()>& read) {
    for (const Damage& damage : damages) {
        write_file(name, damaged(text, damage));
        const std::string refusal = failure_of(read);
        EXPECT_TRUE(contains(refusal, damage.reason)) << "after damage at " << damage.from;
        // The message must open with the file's name, so the right reason alone is not enough.
        EXPECT_TRUE(refusal.starts_with(name)) << refusal;
    }
}

void expect_notices(const std::string& name, const std::string& text,
                    const std::vector<Damage>& damages, const std::function<void()>& read) {
    write_file(name, text);
    // This shows that the notices below come from the damage and not from the fixture.
    EXPECT_EQ(notices_of(read), "");
    for (const Damage& damage : damages) {
        write_file(name, damaged(text, damage));
        EXPECT_TRUE(contains(notices_of(read), damage.reason)) << "after damage at " << damage.from;
    }
}

std::string with_crlf(const std::string& text) {
    std::string converted;
    for (const char c : text) converted += c == '\n' ? "\r\n" : std::string(1, c);
    return converted;
}

std::string repeated(int count, const std::string& text) {
    std::string all;
    for (int k = 0; k < count; ++k) all += text;
    return all;
}

std::string results_header(const char* program, const char* type, const char* path) {
    // The arguments follow the order in the text, not that of the parameters. The result ends in
    // "#" without a newline, so whatever is appended continues that line.
    return formatted(
        "#          12345   -filetype %s \n#\n#\tVintara v. 2.08c, June 2003\n"
        "#\tThis output file (%s) was created by %s...\n#\n#\tIt is noon\n#\n#",
        type, path, program);
}

}  // namespace vintara::test
