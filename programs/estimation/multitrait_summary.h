// The summary of Pelloran's results: the peaks of the joint curve, with each trait's effects there.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "base/output_file.h"
#include "frame/params.h"

namespace vintara {

// Finished sections of the joint results that are not of the asked model and hypothesis.
struct OtherSections {
    bool of_other_model = false;  // else of the model, under other hypotheses
    std::string which;            // "vintara.em0 holds model 6, not -M 3"
};

struct SummaryOutcome {
    bool is_done = false;
    std::optional<std::string> unfinished_file;  // has the section that it needs, but only in part
    std::vector<int> traits_with_effects;        // in the table, with four decimals
    // Where the joint results hold the model under other hypotheses alone, or other models alone:
    // which, with the file.
    std::optional<OtherSections> other_sections;
};

// Adds the table of the record's model and hypothesis to the results, if the data set has more than
// one trait and the joint results a finished section of them. Of each chromosome it takes the
// latest section of the latest run's list of traits. The threshold is a likelihood ratio. A damaged
// file is refused.
SummaryOutcome summarise_multitrait(const ParamRecord& params, double threshold,
                                    OutputFile& results);

}  // namespace vintara
