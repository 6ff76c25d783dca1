// A results file to which every run appends: its output header, then its sections. A killed run
// leaves its last section without an end, and the next run's header follows wherever it stopped.
#pragma once

#include <vector>

#include "base/input_file.h"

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

}  // namespace vintara
