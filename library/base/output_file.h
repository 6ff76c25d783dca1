// Writing text files. Every file is opened once, written through print, and closed by close_file,
// which is where a full disk shows.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>

#include "base/path.h"

namespace vintara {

enum class Duty {
    result,     // a file that cannot be written ends the run
    side_file,  // the log and the resource file: trouble is reported and the run goes on
};

// A file that will take the place of `target`. Unless it has done so, it removes itself.
class Draft {
public:
    Draft() = default;
    Draft(std::filesystem::path path, std::filesystem::path target, bool is_beside_target);
    Draft(Draft&& other) noexcept;
    Draft& operator=(Draft&& other) noexcept;
    ~Draft();

    // In one step where the system allows it, and else by copying the text into the target.
    std::error_code replace_target();

private:
    std::filesystem::path path_;
    std::filesystem::path target_;
    bool is_beside_target_ = false;
};

struct OutputFile {
    std::string name;
    Duty duty = Duty::result;
    Draft draft;
    Stream stream;  // null for standard output, and for a side file that could not be opened
};

// Writes the file anew. An existing regular file is replaced only by close_file, so a run that
// fails or is killed leaves it as it was. A device or pipe is written in place.
OutputFile create_output(const std::string& name, Duty duty = Duty::result);

// Adds to the file, which is created when absent.
OutputFile append_output(const std::string& name, Duty duty = Duty::result);

// The name "-" means standard output everywhere. For maps, data sets, models and single-marker
// results so does every name that begins with it; their writers pass the name through this.
std::string leading_dash_as_standard_output(const std::string& name);

// Standard output, for progress and messages.
OutputFile& console();

[[gnu::format(printf, 2, 3)]] void print(OutputFile& file, const char* format, ...);
[[gnu::format(printf, 1, 2)]] void print(const char* format, ...);  // to the console
void write_text(OutputFile& file, std::string_view text);

// A newline and then `width` copies of `character`.
void print_rule(OutputFile& file, char character, int width);

// Hands what was written to the system. A result that could not be written ends the run.
void flush_file(OutputFile& file);
void close_file(OutputFile& file);

// Makes the text the whole of a results file.
void replace_file(const std::string& name, std::string_view text);

// One entry of the log.
void append_text_to_file(const std::string& name, std::string_view text);

}  // namespace vintara
