// The stepwise results file: Wirrel and Sardeen write sections of ranked markers into it, from
// which Emtoran and Pelloran take their background markers.
#pragma once

#include <string>

#include "base/output_file.h"
#include "genetics/marker_list.h"

namespace vintara {

// The values of the parameter srM.
namespace stepwise_method {
inline constexpr int forward = 0;
inline constexpr int backward = 1;
inline constexpr int forward_backward = 2;
inline constexpr int converted_peaks = 3;  // from interval mapping
}  // namespace stepwise_method

struct StepwiseRanks {
    enum class Source { section, no_file, no_section };
    Source source = Source::section;
    int rows = 0;   // of the section: none where the regression ranked no marker
    int count = 0;  // rows that named a node of the list
};

// Sets the rank of every node that the latest finished section of that method and trait lists: a
// later run replaces what an earlier one ranked, with a notice. The other nodes keep their ranks.
// A file in which all such sections are unfinished is refused.
StepwiseRanks read_stepwise_ranks(const std::string& path, int method, int trait, MarkerList& list);

// The rules around a section's rows. `column_titles` stands between two newlines; `end_mark`
// follows the last row on its line.
void write_stepwise_table_start(const char* column_titles, OutputFile& file);
void write_stepwise_table_end(const char* end_mark, OutputFile& file);

}  // namespace vintara
