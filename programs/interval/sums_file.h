// The running sums of a bootstrap or a jackknife, as Emtoran starts and continues them.
#pragma once

#include "frame/run.h"
#include "interval/scan.h"

namespace vintara {

// A file of no analysis. It lists the test sites when the results file has a section of them.
void init_resample_sums(const Run& run, const Scan& scan, FileType type, const std::string& path);

// One row per test site. Anything but sums of that type for the scan's model, background, trait
// and test sites is refused.
ResampleSums read_sums_to_continue(const Scan& scan, FileType type, const std::string& path);

void write_resample_sums(const Run& run, const Scan& scan, const ResampleSums& sums,
                         const std::string& path);

}  // namespace vintara
