// The interval-mapping results file, to which every plain run adds one section per trait.
#pragma once

#include <functional>
#include <optional>

#include "interval/scan.h"

namespace vintara {

// The lines with which a section of the scan begins, in this file and the resampling files.
void write_interval_header(const Scan& scan, OutputFile& file);

// Its rows show every statistic, the effects among them, with `statistic_decimals` decimals.
inline constexpr int statistic_decimals = 7;
void write_results_section(const Scan& scan, const std::vector<ResultRow>& rows, OutputFile& file);

struct ResultsSection {
    SectionHead head;
    std::vector<ResultRow> rows;
};

// The latest finished section of the scan's model, trait and test sites of which `fits` holds its
// head: a later run replaces what an earlier one wrote, with a notice. Nothing when there is none.
std::optional<ResultsSection> read_latest_section(
    const Scan& scan, const std::function<bool(const SectionHead&)>& fits);

// For a resampling file that the scan must not continue.
[[noreturn]] void refuse_other_background(const std::string& path);

}  // namespace vintara
