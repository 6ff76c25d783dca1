// The two files of a permutation test. The comparisonwise file is replaced whole after every
// repetition and says how far the test has come; the experimentwise file grows by a row just
// before.
#pragma once

#include "frame/run.h"
#include "interval/scan.h"

namespace vintara {

struct ComparisonwiseTable {
    int repetitions = 0;
    bool rwd = false;  // the experimentwise rows have a maximum for each chromosome too
    std::vector<ComparisonwiseRow> rows;
};

// "-r 1" counts the data as they are, for a script that shuffles them itself.
bool is_single_repetition(const Scan& scan);

// Whether a section was made with the scan's window and number of background markers. A single
// repetition takes any: its script may rank the markers anew each time.
bool has_same_background(const SectionHead& head, const Scan& scan);

// A file of another trait or of other test positions is refused.
ComparisonwiseTable read_permutation_resume(const Scan& scan, const std::string& path);

// Refuses a resumed test that was begun on another scan than `observed`, the present one of
// `scan`, naming the files that this one rests on.
void check_resumed_scan(const Scan& scan, const ComparisonwiseTable& table,
                        const std::vector<ResultRow>& observed, const std::string& path);

void write_comparisonwise_table(const Run& run, const Scan& scan, const ComparisonwiseTable& table,
                                const std::string& path);

// The file, ready for the row of the table's next repetition: a new test gets a new section, and
// a resumed one loses the row that a killed run wrote ahead of its table.
OutputFile open_experimentwise_file(const Run& run, const Scan& scan,
                                    const ComparisonwiseTable& table);

void write_experimentwise_row(int repetition, std::span<const double> maxima, OutputFile& file);

}  // namespace vintara
