#include "interval/resampling.h"

#include <climits>
#include <cmath>

#include "interval/sums_file.h"

namespace vintara {
namespace {

// False when the sums have outgrown the range of a number.
bool add_value(RunningSum& sum, double value) {
    sum.values += value;
    sum.squares += value * value;
    return std::isfinite(sum.squares);
}

bool add_resample_sums(const Array<double>& stats, bool has_two_effects, SumsRow& row) {
    if (!add_value(row.lr, stats[main_test])) return false;
    if (!has_two_effects) return add_value(row.additive, stats[one_effect::h1_a]);
    return add_value(row.additive, stats[two_effects::h3_a]) &&
           add_value(row.dominance, stats[two_effects::h3_d]);
}

// From the sums of the first file to those of the second.
void add_analysis(const Run& run, const Scan& scan, const TraitData& data, const SumsFiles& files) {
    ResampleSums sums = read_sums_to_continue(scan, files.type, files.first);
    if (sums.count == INT_MAX) refuse(files.first, "has too many analyses to count another");
    ++sums.count;
    const std::vector<ResultRow> rows = walk_test_sites(scan, data, Detail::main_test_only);
    for (std::size_t k = 0; k < rows.size(); ++k) {
        if (!add_resample_sums(rows[k].stats, has_dominance(scan.params), sums.rows[k])) {
            refuse(files.first, "its sums are too large to add to");
        }
    }
    write_resample_sums(run, scan, sums, files.second);
}

TraitData without_individual(const TraitData& data, int left_out) {
    TraitData rest;
    for (int i = 1; i <= data.y.last(); ++i) {
        if (i == left_out) continue;
        rest.sample.push_back(data.sample[i - 1]);
        rest.y.push_back(data.y[i]);
    }
    return rest;
}

// Makes the file with the later sums the first one, and returns the number of their analyses.
int resume_jackknife(const Scan& scan, SumsFiles& files) {
    const int first = read_sums_to_continue(scan, files.type, files.first).count;
    // Sardeen leaves its summary under the second name.
    if (detect_file_type(files.second) != files.type) return first;
    const int second = read_sums_to_continue(scan, files.type, files.second).count;
    if (second > first) std::swap(files.first, files.second);
    return std::max(first, second);
}

}  // namespace

void run_bootstrap_step(const Run& run, const Scan& scan) {
    const SumsFiles files = bootstrap_files(scan.params);
    const TraitData data = extract_analysed_trait(scan);
    log_oversized_designs(scan, data, data.y.size());
    if (!file_exists(files.first)) init_resample_sums(run, scan, files.type, files.first);
    add_analysis(run, scan, data, files);
}

void run_jackknife(const Run& run, const Scan& scan) {
    SumsFiles files = jackknife_files(scan.params);
    const TraitData data = extract_analysed_trait(scan);
    const int n = data.y.size();
    log_oversized_designs(scan, data, std::max(n - 1, 0));
    if (!file_exists(files.first)) {
        // A second file left from another jackknife must never pass for the later one.
        init_resample_sums(run, scan, files.type, files.second);
        init_resample_sums(run, scan, files.type, files.first);
    }
    const int done = resume_jackknife(scan, files);
    if (done > n) refuse(files.first, "holds %d analyses, but there are %d individuals", done, n);
    for (int i = done + 1; i <= n; ++i) {
        add_analysis(run, scan, without_individual(data, i), files);
        std::swap(files.first, files.second);
    }
}

}  // namespace vintara
