// Trouble that does not stop a run, but that its user must hear of. It is noted where it is met,
// and the frame gives one notice for each kind when the run's work is done.
#pragma once

#include <set>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "base/input_file.h"

namespace vintara {

// The kind of a setting that the run uses with another value than the one given.
inline constexpr std::string_view unused_setting_trouble =
    "settings that the run does not use as given";

struct Notice {
    std::string trouble;  // its kind, in the plural: "fits that failed"
    long count = 0;
    std::string first_case;
    std::set<std::string> places;  // of the cases that a run may meet more than once
    // Every case in order, of a kind whose cases each need the user's eye: settings that the run
    // does not use as given.
    std::vector<std::string> cases;
};

// What the notice shows of its cases: "first: ..." of one, or all of those that it names each.
std::string shown_cases(const Notice& notice);

// Those of this run, in the order in which the kinds were first met.
std::vector<Notice>& pending_notices();

// While it lives, what is noted goes nowhere: for a step that only checks what the run tells
// elsewhere, or that would tell the same at every step of a script's loop.
class NoticesSetAside {
public:
    NoticesSetAside() : kept_(pending_notices()) {}
    ~NoticesSetAside() { pending_notices() = std::move(kept_); }
    NoticesSetAside(const NoticesSetAside&) = delete;
    NoticesSetAside& operator=(const NoticesSetAside&) = delete;

private:
    std::vector<Notice> kept_;
};

// Adds `count` cases, of which `first_case` names the first.
void note_trouble(std::string_view trouble, const std::string& first_case, long count = 1);

// Adds the case unless the run has noted it before: for what the run may meet more than once.
void note_trouble_once(std::string_view trouble, const std::string& the_case);
// The same, where the case is known by its place but told with more: "trait 1, marker 3" and
// "trait 1, marker 3: 9 of 171 columns".
void note_trouble_once(std::string_view trouble, const std::string& place,
                       const std::string& the_case);

// Replaces a case noted before by what has become of it since; it still counts once.
void amend_noted_case(std::string_view trouble, const std::string& noted, const std::string& now);

// Adds one case. The token must point into the file's text. `reading`, such as "read as -case",
// says what became of it.
void note_token(std::string_view trouble, const InputFile& file, std::string_view token,
                std::string_view reading = {});

// A results file holds what is left of a run that was killed. `start` is the section's first token.
// A section counts once, however often its file is read.
void note_unfinished_section(const InputFile& file, std::string_view start);

// A later run wrote the same section again, and the reader takes that one. Each start is the first
// token of a section, in the text of `file` or `later_file`, which may be parts of one file. A
// section counts once, however often its file is read.
void note_replaced_section(const InputFile& file, std::string_view start,
                           const InputFile& later_file, std::string_view later_start);

}  // namespace vintara
