#include "base/output_file.h"

#include <array>
#include <cerrno>
#include <cstdarg>
#include <cstring>
#include <utility>

#include "base/failure.h"
#include "base/text.h"

#if __has_include(<unistd.h>)
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace vintara {

namespace fs = std::filesystem;

namespace {

bool is_standard_output(const OutputFile& file) {
    return file.name == standard_output_name;
}

std::FILE* stream_of(const OutputFile& file) {
    return is_standard_output(file) ? stdout : file.stream.get();
}

void refuse_if_result(const OutputFile& file, int cause) {
    if (file.duty == Duty::side_file) return;
    refuse(is_standard_output(file) ? "standard output" : file.name, "cannot be written (%s)",
           std::strerror(cause));
}

void report_write_failure(const OutputFile& file, int cause) {
    print("Error closing %s\n", file.name.c_str());
    refuse_if_result(file, cause);
}

// The file that a symbolic link leads to is the one to replace, also when it does not exist yet.
fs::path follow_links(fs::path path) {
    constexpr int longest_chain = 40;
    std::error_code error;
    for (int link = 0; link < longest_chain && fs::is_symlink(path, error); ++link) {
        path = path.parent_path() / fs::read_symlink(path, error);
    }
    return path;
}

// These stand for a stream that is already open, perhaps on a file that holds other output.
bool names_open_stream(const std::string& name) {
    return name == "/dev/stdout" || name == "/dev/stderr" || name.starts_with("/dev/fd/") ||
           name.starts_with("/proc/");
}

bool is_write_protected(const fs::path& path) {
    std::error_code error;
    return fs::exists(path, error) && !Stream(std::fopen(path.string().c_str(), "a"));
}

#if __has_include(<unistd.h>)

// Only root may give a file away, but every member of a group may give a file to that group.
bool take_owner_and_group(int descriptor, const struct stat& old) {
    return fchown(descriptor, old.st_uid, old.st_gid) == 0 ||
           fchown(descriptor, static_cast<uid_t>(-1), old.st_gid) == 0;
}

// A file that did not exist before. While still empty it gets the owner, group and mode of `model`,
// if there is such a file.
Stream create_like(const fs::path& model, const std::string& path) {
    struct stat old {};
    if (stat(model.c_str(), &old) != 0) return Stream(std::fopen(path.c_str(), "wx"));

    const int descriptor = open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL, S_IRUSR | S_IWUSR);
    if (descriptor < 0) return nullptr;
    take_owner_and_group(descriptor, old);
    fchmod(descriptor, old.st_mode & ~S_IFMT);
    return Stream(fdopen(descriptor, "w"));
}

#else

Stream create_like(const fs::path& model, const std::string& path) {
    Stream stream(std::fopen(path.c_str(), "wx"));
    std::error_code error;
    const fs::file_status old = fs::status(model, error);
    if (stream && fs::exists(old)) fs::permissions(path, old.permissions(), error);
    return stream;
}

#endif

// A draft is created exclusively, so that two runs in one folder never share one.
void open_draft_in(const fs::path& folder, const fs::path& target, OutputFile& file) {
    const std::string start = (folder / target.filename()).string();
    for (int number = 1;; ++number) {
        const std::string path = formatted("%s.draft%d", start.c_str(), number);
        file.stream = create_like(target, path);
        if (file.stream) file.draft = Draft(path, target, folder == target.parent_path());
        if (file.stream || errno != EEXIST) return;
    }
}

// The folder is read-only or sticky, or the file is a mount point. Unlike a full disk, none of
// these keeps the file itself from being written.
bool is_forbidden_by_folder(int cause) {
    return cause == EACCES || cause == EPERM || cause == EROFS || cause == EBUSY || cause == EXDEV;
}

// The draft lies beside its target if it can, because only there does renaming replace it in one
// step.
void open_draft(OutputFile& file, const fs::path& target) {
    open_draft_in(target.parent_path(), target, file);
    if (file.stream || !is_forbidden_by_folder(errno)) return;

    const int cause = errno;
    std::error_code error;
    const fs::path elsewhere = fs::temp_directory_path(error);
    if (!error && fs::exists(target, error)) open_draft_in(elsewhere, target, file);
    if (!file.stream) errno = cause;
}

// The target stays the same file, with its owner and mode.
std::error_code copy_text(const fs::path& source, const fs::path& target) {
    const auto failure = [] { return std::error_code(errno, std::generic_category()); };
    const Stream from(std::fopen(source.string().c_str(), "rb"));
    Stream to(from ? std::fopen(target.string().c_str(), "wb") : nullptr);
    if (!to) return failure();

    std::array<char, BUFSIZ> block;
    while (const std::size_t size = std::fread(block.data(), 1, block.size(), from.get())) {
        if (std::fwrite(block.data(), 1, size, to.get()) != size) return failure();
    }
    if (std::ferror(from.get()) || std::fclose(to.release()) != 0) return failure();
    return {};
}

bool flushes(std::FILE* stream) {
    return stream == nullptr || (std::fflush(stream) == 0 && !std::ferror(stream));
}

}  // namespace

Draft::Draft(fs::path path, fs::path target, bool is_beside_target)
    : path_(std::move(path)), target_(std::move(target)), is_beside_target_(is_beside_target) {}

Draft::Draft(Draft&& other) noexcept {
    *this = std::move(other);
}

Draft& Draft::operator=(Draft&& other) noexcept {
    path_.swap(other.path_);
    target_.swap(other.target_);
    std::swap(is_beside_target_, other.is_beside_target_);
    return *this;
}

Draft::~Draft() {
    std::error_code ignored;
    if (!path_.empty()) fs::remove(path_, ignored);
}

std::error_code Draft::replace_target() {
    std::error_code error;
    if (path_.empty()) return error;
    if (!is_beside_target_) return copy_text(path_, target_);
    fs::rename(path_, target_, error);
    if (!error) path_.clear();
    return is_forbidden_by_folder(error.value()) ? copy_text(path_, target_) : error;
}

OutputFile create_output(const std::string& name, Duty duty) {
    OutputFile file{name, duty};
    if (is_standard_output(file)) return file;
    std::error_code error;
    const fs::path path = host_path(name);
    if (names_open_stream(name)) {
        file.stream = open_file(name, "a");
    } else if (name.empty() || (fs::exists(path, error) && !fs::is_regular_file(path, error))) {
        file.stream = open_file(name, "w");
    } else {
        if (!is_write_protected(path)) open_draft(file, follow_links(path));
        if (!file.stream) report_open_failure(name, "w");
    }
    if (!file.stream) refuse_if_result(file, errno);
    return file;
}

OutputFile append_output(const std::string& name, Duty duty) {
    OutputFile file{name, duty};
    if (is_standard_output(file)) return file;
    file.stream = open_file(name, "a");
    if (file.stream) return file;
    if (!file_exists(name)) return create_output(name, duty);
    // Writing it anew would lose what the file holds.
    report_open_failure(name, "w");
    refuse_if_result(file, errno);
    return file;
}

std::string leading_dash_as_standard_output(const std::string& name) {
    return name.starts_with('-') ? standard_output_name : name;
}

OutputFile& console() {
    static OutputFile standard_output{standard_output_name, Duty::side_file};
    return standard_output;
}

void print(OutputFile& file, const char* format, ...) {
    std::va_list arguments;
    va_start(arguments, format);
    if (std::FILE* stream = stream_of(file)) std::vfprintf(stream, format, arguments);
    va_end(arguments);
}

void print(const char* format, ...) {
    std::va_list arguments;
    va_start(arguments, format);
    std::vprintf(format, arguments);
    va_end(arguments);
}

void write_text(OutputFile& file, std::string_view text) {
    std::FILE* const stream = stream_of(file);
    if (stream && !text.empty()) std::fwrite(text.data(), 1, text.size(), stream);
}

void print_rule(OutputFile& file, char character, int width) {
    print(file, "\n%s", std::string(width, character).c_str());
}

void flush_file(OutputFile& file) {
    if (!flushes(stream_of(file)) && file.duty == Duty::result) report_write_failure(file, errno);
}

void close_file(OutputFile& file) {
    bool is_complete = flushes(stream_of(file));
    if (file.stream && std::fclose(file.stream.release()) != 0) is_complete = false;
    if (!is_complete) {
        report_write_failure(file, errno);
    } else if (const std::error_code error = file.draft.replace_target()) {
        report_write_failure(file, error.value());
    }
}

void replace_file(const std::string& name, std::string_view text) {
    OutputFile file = create_output(name);
    write_text(file, text);
    close_file(file);
}

void append_text_to_file(const std::string& name, std::string_view text) {
    OutputFile file = append_output(name, Duty::side_file);
    write_text(file, text);
    close_file(file);
}

}  // namespace vintara
