#include "interval/permutation_test.h"

#include <cmath>
#include <numeric>

#include "base/notice.h"
#include "interval/permutation_files.h"
#include "interval/results_file.h"
#include "numeric/random.h"

namespace vintara {
namespace {

// A resumed run knows the observed statistics only as the comparisonwise file shows them
// (as_recorded), so every run compares at that precision.
bool reaches(double statistic, double recorded) {
    constexpr double rounding = 0.51e-5;
    return statistic >= recorded - rounding;
}

// The statistics that the repetitions are compared with: those of the results file, or of a scan.
ComparisonwiseTable read_observed_lr(const Scan& scan, const TraitData& data) {
    const std::optional<ResultsSection> section = read_latest_section(
        scan, [&](const SectionHead& head) { return has_same_background(head, scan); });
    const bool is_found = section.has_value();
    const std::vector<ResultRow> rows =
        is_found ? section->rows : walk_test_sites(scan, data, Detail::main_test_only);

    ComparisonwiseTable table{.rwd = scan.params.rwd == 1 || (is_found && section->head.rwd)};
    for (const TestSite& site : test_sites(scan)) {
        table.rows.push_back({site, as_recorded(rows[table.rows.size()].stats[main_test])});
    }
    return table;
}

// The scan on which a resumed test must go on: that of the data as they are, or, where a script
// shuffles them for single repetitions, the results file's scan of them, which the first
// repetition took. Nothing where there is none to compare with. What the check meets on the way
// (failed fits, progress, sections of the results file that a rerun replaced) is not told: it
// belongs to no repetition, and a script's loop would hear it at every step.
std::optional<std::vector<ResultRow>> present_scan(const Scan& scan, const TraitData& data) {
    const NoticesSetAside quiet_check;
    std::optional<std::vector<ResultRow>> rows;
    if (is_single_repetition(scan)) {
        std::optional<ResultsSection> section = read_latest_section(
            scan, [&](const SectionHead& head) { return has_same_background(head, scan); });
        if (section) rows = std::move(section->rows);
    } else {
        Scan quiet = scan;
        quiet.params.Verbosity = verbosity::silent;
        rows = walk_test_sites(quiet, data, Detail::main_test_only);
    }
    return rows;
}

// A run whose files hold what it asks for draws nothing, which a check of stability must know.
void note_nothing_to_add(const Scan& scan, const ComparisonwiseTable& table,
                         const std::string& path) {
    note_trouble("permutation runs that add nothing, as the files hold the repetitions asked for",
                 formatted("%s holds %d for -r %d; the seed %ld is not used", path.c_str(),
                           table.repetitions, scan.params.permutations, scan.params.seed));
}

// [0..nchrom]: over the genome, then on each chromosome. No maximum is below 0.
Array<double> chromosome_maxima(const std::vector<ResultRow>& rows, int nchrom) {
    Array<double> chrom_max = dvector(0, nchrom);
    for (const auto& [site, stats] : rows) {
        for (const int c : {0, site.chrom}) chrom_max[c] = std::max(chrom_max[c], stats[main_test]);
    }
    return chrom_max;
}

void count_repetition(const std::vector<ResultRow>& rows, ComparisonwiseTable& table) {
    ++table.repetitions;
    for (std::size_t k = 0; k < rows.size(); ++k) {
        if (reaches(rows[k].stats[main_test], table.rows[k].observed)) ++table.rows[k].count;
    }
}

// Every repetition shuffles the order that the one before left.
void shuffle_trait(Array<double>& y) {
    Array<int> order = ivector(1, y.size());
    std::iota(order.begin(), order.end(), 1);
    shuffle_int_vector(order, 1, order.last());
    const Array<double> before = y;
    for (int i = 1; i <= y.last(); ++i) y[i] = before[order[i]];
}

}  // namespace

void run_permutation_test(Run& run, const Scan& scan) {
    TraitData data = extract_analysed_trait(scan);
    log_oversized_designs(scan, data, data.y.size());
    const std::string path = resampling_file_name(scan.params, ResamplingFile::comparisonwise);
    const bool is_resumed = file_exists(path);
    ComparisonwiseTable table =
        is_resumed ? read_permutation_resume(scan, path) : read_observed_lr(scan, data);
    const bool shuffles = !is_single_repetition(scan);
    if (shuffles && table.repetitions >= scan.params.permutations) {
        note_nothing_to_add(scan, table, path);
    } else if (is_resumed) {
        if (const auto observed = present_scan(scan, data)) {
            check_resumed_scan(scan, table, *observed, path);
        }
    }
    OutputFile experimentwise = open_experimentwise_file(run, scan, table);

    if (!shuffles) run.params.permutations = table.repetitions + 1;
    const int last = run.params.permutations;
    // A resumed run goes through the shuffles already done, and so ends like one never stopped.
    for (int r = 1; shuffles && r <= std::min(table.repetitions, last); ++r) shuffle_trait(data.y);

    while (table.repetitions < last) {
        if (shuffles) shuffle_trait(data.y);
        const std::vector<ResultRow> rows = walk_test_sites(scan, data, Detail::main_test_only);
        count_repetition(rows, table);
        const Array<double> chrom_max = chromosome_maxima(rows, scan.params.chrom);
        write_experimentwise_row(table.repetitions,
                                 chrom_max.slice(0, table.rwd ? chrom_max.last() : 0),
                                 experimentwise);
        flush_file(experimentwise);
        write_comparisonwise_table(run, scan, table, path);
    }
    close_file(experimentwise);
}

}  // namespace vintara
