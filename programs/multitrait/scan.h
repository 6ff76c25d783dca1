// The walk along the genome.
#pragma once

#include "frame/run.h"
#include "multitrait/background.h"
#include "multitrait/results_files.h"

namespace vintara {

// Tests every position of the chosen chromosomes and writes its rows.
void scan_intervals(const Run& run, const Study& study, const MultitraitWork& work,
                    const Background& background, MultitraitFiles& files);

}  // namespace vintara
