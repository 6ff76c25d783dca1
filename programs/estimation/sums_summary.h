#pragma once

#include <optional>
#include <string>

#include "frame/interval_files.h"
#include "frame/run.h"

namespace vintara {

// Of the two files of a bootstrap or a jackknife, the one with more analyses.
struct LatestSums {
    SumsFiles files;
    ResampleSums sums;
    std::optional<std::string> second_text;  // when the sums are those of the second file
};

// Nothing unless the first file is of the record's model and trait, and there is an analysis.
std::optional<LatestSums> read_latest_sums(const ParamRecord& params, const SumsFiles& files);

// The means and standard deviations take the second name, once the sums are safe under the first.
void summarise_resampling_sums(const Run& run, const LatestSums& latest);

}  // namespace vintara
