/*
 * Gathers the trouble met during a run into one list, with one Notice for each kind, found by
 * comparing the trouble's text. The noting functions go through notice_of, which adds a kind at
 * first sight, and then raise its count; the first case is kept as the example. Where a case may
 * be met repeatedly, its place is recorded too, and a place already in that set is not counted
 * again.
 */
#include "base/notice.h"

#include <algorithm>

#include "base/text.h"

namespace vintara {
namespace {

bool names_each_case(std::string_view trouble) {
    return trouble == unused_setting_trouble;
}

// The reference points into the vector, so it holds only until another kind is added, which may
// move the notices.
Notice& notice_of(std::string_view trouble) {
    std::vector<Notice>& notices = pending_notices();
    const auto found = std::ranges::find(notices, trouble, &Notice::trouble);
    return found != notices.end() ? *found : notices.emplace_back(Notice{std::string(trouble)});
}

}  // namespace

std::string shown_cases(const Notice& notice) {
    // A kind that keeps no cases has an empty list here and falls back on its first case.
    if (notice.cases.size() < 2) return "first: " + notice.first_case;
    std::string shown;
    for (const std::string& the_case : notice.cases) {
        shown += (shown.empty() ? "" : "; ") + the_case;
    }
    return shown;
}

std::vector<Notice>& pending_notices() {
    static std::vector<Notice> notices;
    return notices;
}

void note_trouble(std::string_view trouble, const std::string& first_case, long count) {
    // Returning before notice_of keeps a count of zero from adding an empty kind to the list.
    if (count == 0) return;
    Notice& notice = notice_of(trouble);
    if (notice.count == 0) notice.first_case = first_case;
    notice.count += count;
    if (names_each_case(trouble)) notice.cases.push_back(first_case);
}

void note_trouble_once(std::string_view trouble, const std::string& the_case) {
    note_trouble_once(trouble, the_case, the_case);
}

void note_trouble_once(std::string_view trouble, const std::string& place,
                       const std::string& the_case) {
    if (notice_of(trouble).places.insert(place).second) note_trouble(trouble, the_case);
}

void amend_noted_case(std::string_view trouble, const std::string& noted, const std::string& now) {
    Notice& notice = notice_of(trouble);
    if (notice.places.erase(noted) == 0) return;
    const bool is_new = notice.places.insert(now).second;
    // Two noted cases have become one. With A and B noted, amending A to B takes the count from 2
    // to 1, and below A is dropped from the cases, so that B is not listed twice.
    if (!is_new) --notice.count;
    if (notice.first_case == noted) notice.first_case = now;
    const auto kept = std::ranges::find(notice.cases, noted);
    if (kept == notice.cases.end()) return;
    if (is_new) {
        *kept = now;
    } else {
        notice.cases.erase(kept);
    }
}

// Finding the line takes a pass over the file, so it is done for the first case alone.
void note_token(std::string_view trouble, const InputFile& file, std::string_view token,
                std::string_view reading) {
    Notice& notice = notice_of(trouble);
    if (notice.count++ > 0) return;
    std::string& first = notice.first_case = quote(token);
    if (!reading.empty()) first.append(" ").append(reading).append(",");
    first += " in " + location(file, token);
}

void note_unfinished_section(const InputFile& file, std::string_view start) {
    constexpr std::string_view trouble = "unfinished sections of results files, passed over";
    note_trouble_once(trouble, location(file, start));
}

void note_replaced_section(const InputFile& file, std::string_view start,
                           const InputFile& later_file, std::string_view later_start) {
    constexpr std::string_view trouble =
        "sections of results files that a later run wrote again, passed over";
    const std::string place = location(file, start);
    // The place alone is the key, so a section already noted returns here before any line number
    // is looked up, even when a different later section replaces it.
    if (!notice_of(trouble).places.insert(place).second) return;
    note_trouble(trouble, formatted("%s, for the one at line %td", place.c_str(),
                                    line_number(later_file, later_start)));
}

}  // namespace vintara
