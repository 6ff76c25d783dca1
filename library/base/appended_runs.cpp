/*
 * Cuts the text of an appended results file at its output headers. Each part copies its stretch of
 * the text and carries the count of lines before it, so messages can still name lines of the whole
 * file. The parts join without gaps, in file order.
 */
#include "base/appended_runs.h"

#include <algorithm>
#include <string_view>

#include "base/text.h"

namespace vintara {
namespace {

constexpr std::string_view header_token = "-filetype";

// The token must stand alone between white space or the ends of the text: "x-filetype" does not
// count.
bool is_token_at(std::string_view text, std::size_t place, std::string_view token) {
    const std::size_t end = place + token.size();
    return text.substr(place).starts_with(token) && (place == 0 || is_space(text[place - 1])) &&
           (end == text.size() || is_space(text[end]));
}

// The places at which the headers begin, in order.
std::vector<std::size_t> find_headers(std::string_view text) {
    std::vector<std::size_t> headers;
    for (std::size_t place = text.find(header_token); place != std::string_view::npos;
         place = text.find(header_token, place + 1)) {
        if (!is_token_at(text, place, header_token)) continue;
        const std::size_t line = text.rfind('\n', place) + 1;  // 0 on the first line
        // Looked for on its line alone, as the text before may be long and hold none.
        const std::size_t hash = text.substr(line, place - line).rfind('#');
        headers.push_back(hash != std::string_view::npos ? line + hash : place);
    }
    return headers;
}

RunPart make_part(const InputFile& file, std::size_t begin, std::size_t end,
                  std::size_t whole_tokens, std::ptrdiff_t lines_before) {
    // The reading position starts at 0, and `whole_tokens` changes from a place in the file to a
    // length within the part.
    return {{file.name, file.text.substr(begin, end - begin), 0, lines_before},
            begin,
            whole_tokens - begin};
}

}  // namespace

std::vector<RunPart> split_into_runs(const InputFile& file) {
    const std::string_view text = file.text;
    std::vector<std::size_t> begins = find_headers(text);
    // Gives text before the first header its own part; an empty file yields one empty part.
    if (begins.empty() || begins.front() > 0) begins.insert(begins.begin(), 0);

    std::vector<RunPart> runs;
    std::ptrdiff_t lines_before = 0;
    for (std::size_t k = 0; k < begins.size(); ++k) {
        const std::size_t begin = begins[k];
        const std::size_t next = k + 1 < begins.size() ? begins[k + 1] : text.size();
        std::size_t whole_tokens = next;
        // Steps back to the last white space. If "0.5 1.2" runs straight into the next header, 4
        // characters remain whole. The last part has no header after it and keeps all its text.
        while (whole_tokens > begin && next < text.size() && !is_space(text[whole_tokens - 1])) {
            --whole_tokens;
        }
        runs.push_back(make_part(file, begin, next, whole_tokens, lines_before));
        lines_before += std::count(text.begin() + begin, text.begin() + next, '\n');
    }
    return runs;
}

void leave_out_cut_token(RunPart& run) {
    run.file.text.resize(run.whole_tokens);
}

}  // namespace vintara
