// A results file to which every run appends: its output header, then its sections. A killed run
// leaves its last section without an end, and the next run's header follows wherever it stopped.
#pragma once

#include <algorithm>
#include <map>
#include <string_view>
#include <vector>

#include "base/input_file.h"
#include "base/notice.h"

namespace vintara {

// What one run wrote: its header and all that follows, up to the next header. Text before the
// first header, as in a file made by hand, is a run of its own.
struct RunPart {
    InputFile file;         // the run's text alone; its lines keep their numbers in the whole file
    std::size_t begin = 0;  // where that text begins in the whole file
    // When the next header follows in the middle of a token, the run was killed there, and that
    // token may have lost its end. The text before it is this long.
    std::size_t whole_tokens = 0;
};

// A header is told by its "-filetype" token, and begins at the "#" before it on its line.
std::vector<RunPart> split_into_runs(const InputFile& file);

// For a reader of tokens, which must not take a cut one for a value or an end mark.
void leave_out_cut_token(RunPart& run);

// Where a section begins: a token of it, in the text of the file or of a run's part of it.
struct SectionPlace {
    const InputFile* file = nullptr;
    std::string_view token;
};

// A run that is repeated replaces what it wrote before. Of the finished sections that a reader
// could take, in the order of the file, it takes for each key the last, and passes over each
// earlier one with a notice. `key_of` gives what a section holds (a trait's ranks of one method, a
// model's curve of a trait on one chromosome) as a value that can be ordered; `place_of` gives its
// SectionPlace. Those taken stand in the order of the file.
template <typename Section, typename KeyOf, typename PlaceOf>
std::vector<const Section*> take_latest(const std::vector<Section>& candidates, KeyOf key_of,
                                        PlaceOf place_of) {
    using Key = std::decay_t<decltype(key_of(candidates.front()))>;
    std::map<Key, const Section*> latest;
    for (const Section& section : candidates) {
        const auto [found, is_new] = latest.try_emplace(key_of(section), &section);
        if (is_new) continue;
        const SectionPlace earlier = place_of(*found->second), later = place_of(section);
        note_replaced_section(*earlier.file, earlier.token, *later.file, later.token);
        found->second = &section;
    }
    std::vector<const Section*> taken;
    for (const auto& [key, section] : latest) taken.push_back(section);
    std::ranges::sort(taken);  // they lie in one vector
    return taken;
}

// The same where all candidates hold one thing, of which there is one at least.
template <typename Section, typename PlaceOf>
const Section& take_latest(const std::vector<Section>& candidates, PlaceOf place_of) {
    const auto one_key = [](const Section&) { return 0; };
    return *take_latest(candidates, one_key, place_of).front();
}

}  // namespace vintara
