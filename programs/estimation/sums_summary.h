#pragma once

#include "frame/interval_files.h"
#include "frame/run.h"

namespace vintara {

// Turns the sums of a bootstrap or a jackknife into means and standard deviations. Of the two files
// the one with more analyses counts; its sums stay under the first name, and the summary takes the
// second. Nothing happens unless the first file is of the record's model and trait.
void summarise_resampling_sums(const Run& run, const SumsFiles& files);

}  // namespace vintara
