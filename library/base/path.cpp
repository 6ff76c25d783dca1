/*
 * Joins, strips, compares and opens file names that may hold backslashes, converting them with
 * host_path for the file system while messages show the name as it was given.
 */
#include "base/path.h"

#include <algorithm>
#include <cerrno>

namespace vintara {

namespace fs = std::filesystem;

void append_backslash(std::string& directory) {
    if (!directory.empty() && !directory.ends_with('\\')) directory += '\\';
}

std::string prepend_directory(std::string directory, const std::string& name) {
    if (name.empty() || name == standard_output_name || host_path(name).is_absolute()) return name;
    append_backslash(directory);
    return directory + name;
}

std::string strip_directory(const std::string& name) {
    return host_path(name).filename().string();
}

fs::path host_path(std::string name) {
    // Both separators become the host's own: where that is a slash, "runs\a.txt" opens
    // "runs/a.txt".
    std::ranges::replace(name, '\\', '/');
    return fs::path(name).make_preferred();
}

bool file_exists(const std::string& name) {
    std::error_code error;
    // With an error code, a failed lookup gives a status that does not count as existing, so the
    // answer is false and nothing is thrown.
    const fs::file_status status = fs::status(host_path(name), error);
    return fs::exists(status) && !fs::is_directory(status);
}

bool is_same_file(const std::string& first, const std::string& second) {
    if (first.empty() || second.empty() || first == standard_output_name ||
        second == standard_output_name) {
        return false;
    }
    std::error_code error;
    // A missing file sets the error, which makes the answer false.
    return fs::equivalent(host_path(first), host_path(second), error) && !error;
}

Stream open_file(const std::string& name, const char* mode) {
    Stream stream(std::fopen(host_path(name).string().c_str(), mode));
    if (!stream) report_open_failure(name, mode);
    return stream;
}

void report_open_failure(const std::string& name, const char* mode) {
    // Printing may change errno, and create_output and append_output still read it after this call
    // to tell the cause.
    const int cause = errno;
    const char* const purpose = mode[0] == 'r'   ? "reading"
                                : mode[0] == 'w' ? "writing"
                                : mode[0] == 'a' ? "appending"
                                                 : "some strange mode";
    std::printf("Can't open %s for %s\n", name.c_str(), purpose);
    errno = cause;
}

}  // namespace vintara
