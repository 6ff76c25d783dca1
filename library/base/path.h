// File names. The working directory is joined to a name with a backslash, on every system: that is
// how the resource file and the messages show it. Only opening a file uses the host's separator.
#pragma once

#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>

namespace vintara {

inline constexpr const char* standard_output_name = "-";

void append_backslash(std::string& directory);

// Leaves an empty name, an absolute name and standard output as they are.
std::string prepend_directory(std::string directory, const std::string& name);

// What follows the last backslash or separator of the name.
std::string strip_directory(const std::string& name);

std::filesystem::path host_path(std::string name);

// Whether there is a file of that name to read. Shows no message.
bool file_exists(const std::string& name);

// Whether both names lead to one existing file, by a link, a second name or another path.
bool is_same_file(const std::string& first, const std::string& second);

struct StreamCloser {
    void operator()(std::FILE* stream) const { std::fclose(stream); }
};
using Stream = std::unique_ptr<std::FILE, StreamCloser>;

// Opens with a mode of std::fopen; on failure it shows report_open_failure and returns null.
// Programs use InputFile and OutputFile, which check every step.
Stream open_file(const std::string& name, const char* mode);
void report_open_failure(const std::string& name, const char* mode);

}  // namespace vintara
