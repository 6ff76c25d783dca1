// The walk over the test positions of the genome, or of the chosen chromosome.
#pragma once

#include <algorithm>
#include <vector>

#include "frame/interval_files.h"
#include "interval/background.h"
#include "interval/ecm.h"

namespace vintara {

struct TraitData {
    Sample sample;    // the individuals that have a value, and a label of every covariate
    Array<double> y;  // [1..size of the sample]
};

TraitData extract_analysed_trait(const Scan& scan);

// In the order of the walk.
std::vector<TestSite> test_sites(const Scan& scan);

// One row per test site. Shows its progress on the console.
std::vector<ResultRow> walk_test_sites(const Scan& scan, const TraitData& data, Detail detail);

// One line for the log when a sample of that size, of the data's individuals, is too small for
// the design of some intervals.
void log_oversized_designs(const Scan& scan, const TraitData& data, int sample_size);

template <typename Row>
bool are_rows_of(const std::vector<Row>& rows, const std::vector<TestSite>& sites) {
    return std::ranges::equal(rows, sites, is_same_site, &Row::site);
}

}  // namespace vintara
