/*
 * Keeps a permutation test in two files so that a later run can add repetitions to it. The
 * comparisonwise table holds the observed ratio and a count for each test position, and the
 * experimentwise file holds the maxima of each repetition. A resumed test first reads the table
 * and checks it against the present scan. The table's number of repetitions then tells
 * open_experimentwise_file how many rows of maxima to expect and whether to start a section or
 * carry one on.
 */
#include "interval/permutation_files.h"

#include <climits>

#include "interval/results_file.h"

namespace vintara {
namespace {

// Leaves the file open just after the start mark, ready for rows. With rwd the heading has one
// more column per chromosome, and the rows must carry as many maxima.
OutputFile start_experimentwise_section(const Run& run, const Scan& scan, bool rwd,
                                        const std::string& path) {
    OutputFile file = append_with_header(run, path, FileType::experimentwise);
    write_interval_header(scan, file);
    if (rwd) print(file, "\n#                -rwd          Chromosome");
    print(file, "\n#  Repetition    GlobalMax ");
    for (int c = 1; rwd && c <= scan.params.chrom; ++c) print(file, "      %3d      ", c);
    print(file, " -start  ");
    return file;
}

// Moves the file's reading position, so a caller that still needs the old one must keep it.
bool has_section_after(InputFile& file, std::size_t position) {
    file.position = position;
    SectionHead head;
    return read_section_head(file, head);
}

// The present scan that a resumed test is compared with, and the files that it rests on: any of
// them may be what changed since the test began.
std::string present_scan_name(const Scan& scan) {
    using namespace analysis_model;
    const ParamRecord& params = scan.params;
    // Must agree with how has_same_background treats a single repetition, or the refusal would
    // name the wrong scan.
    if (is_single_repetition(scan)) return "the latest scan in " + params.emfile;
    std::string name = "the scan of " + params.ifile;
    const int model = params.Model;
    if (model == best_marker_per_chromosome || model == best_two_and_linked_markers) {
        name += " with the background from " + params.lrfile;
    } else if (model == stepwise_ranks || model == converted_peaks) {
        name += " with the background from " + params.srfile;
    } else if (model == estimated_qtl) {
        name += " with the QTL of " + params.estimation_file;
    }
    return name;
}

}  // namespace

bool is_single_repetition(const Scan& scan) {
    return scan.params.permutations == 1;
}

// A single repetition passes without a look at the background. Otherwise the overload for a
// parameter record decides; the second argument's type selects it, so this is no recursion.
bool has_same_background(const SectionHead& head, const Scan& scan) {
    return is_single_repetition(scan) || has_same_background(head, scan.params);
}

// The checks go from coarse to fine: first the model and trait, then the background, then the
// count, and last the test positions. The rows are read only once the head has passed.
ComparisonwiseTable read_permutation_resume(const Scan& scan, const std::string& path) {
    InputFile file = open_input(path);
    SectionHead head;
    if (!find_section(file, scan.params, head)) {
        refuse(path, "holds no permutations of model %d and trait %d; move it away to start anew",
               scan.params.Model, scan.params.whichtrait);
    }
    if (!has_same_background(head, scan)) {
        refuse_other_background(path);
    }
    // One more repetition would overflow an int.
    if (head.count == INT_MAX) refuse(path, "has too many repetitions to count another");
    ComparisonwiseTable table{head.count, head.rwd, read_comparisonwise_rows(file, head.count)};
    if (!are_rows_of(table.rows, test_sites(scan))) {
        refuse(path, "holds other test positions than this run; move it away to start anew");
    }
    return table;
}

// Matching positions do not prove that the trait or the map is unchanged, so the observed ratios
// are compared as well.
void check_resumed_scan(const Scan& scan, const ComparisonwiseTable& table,
                        const std::vector<ResultRow>& observed, const std::string& path) {
    if (const std::optional<std::string> why = difference_from_scan(table.rows, observed)) {
        refuse(path, "was begun on another scan than %s, as %s; move it away to start anew",
               present_scan_name(scan).c_str(), why->c_str());
    }
}

// Creates the file with the whole table rather than adding to it, so the table passed in must
// already include the earlier repetitions. It must have at least one, as the P-values divide by
// that number.
void write_comparisonwise_table(const Run& run, const Scan& scan, const ComparisonwiseTable& table,
                                const std::string& path) {
    OutputFile file = create_with_header(run, path, FileType::comparisonwise);
    write_interval_header(scan, file);
    print(file, "%s\n#Row Chrom Mark Position  LR(Samp)    P-Val     Count     ", position_remark);
    if (table.rwd) print(file, "     -rwd ");
    print(file, " -perm %d   -start ", table.repetitions);
    int number = 0;
    for (const auto& [site, observed, count] : table.rows) {
        // The cast keeps the division from being one of integers: a count of 12 in 1000
        // repetitions gives 0.012000, not 0.
        print(file, "\n%5d %3d %3d %8.5f %10.5f %10.6f %10d", ++number, site.chrom, site.marker,
              site.position, observed, static_cast<double>(count) / table.repetitions, count);
    }
    print(file, "    -end\n");
    close_file(file);
}

// Returns the file open for the next row of maxima. A new test gets a new section, and a resumed
// one continues its old section if no other follows it. Otherwise the old rows are copied into a
// new section at the end.
OutputFile open_experimentwise_file(const Run& run, const Scan& scan,
                                    const ComparisonwiseTable& table) {
    const std::string path = resampling_file_name(scan.params, ResamplingFile::experimentwise);
    if (table.repetitions == 0) return start_experimentwise_section(run, scan, table.rwd, path);

    InputFile old = file_exists(path) ? open_input(path) : InputFile{};
    const auto kept = read_permutation_maxima(old, scan.params, table.repetitions);
    const int count = kept ? kept->rows.size() : 0;
    // A shortfall is logged but does not stop the test. With 1000 repetitions done and 800 rows
    // found, those 800 are kept.
    if (count < table.repetitions) {
        log_text(scan.params, formatted("\n%s: holds only %d of the %d repetitions done, so it "
                                        "will give no threshold\n",
                                        path.c_str(), count, table.repetitions));
    }
    // Rows can only be added at the end of the file, so the kept section must be the last one.
    if (kept && !has_section_after(old, kept->end)) {
        // Drops whatever trails the last kept row, so that new rows follow it directly. If the
        // rows end at 5000 of 5200 characters, the last 200 go.
        if (kept->end < old.text.size()) replace_file(path, old.text.substr(0, kept->end));
        return append_output(path);
    }
    OutputFile file = start_experimentwise_section(run, scan, table.rwd, path);
    // Rows are numbered from 1 again. Without a kept section the count is 0, so the empty result
    // is not touched.
    for (int r = 1; r <= count; ++r) write_experimentwise_row(r, kept->rows[r], file);
    return file;
}

// Writes the maxima in the order given, which must be that of the heading: the global one first,
// then those of the chromosomes if there are any.
void write_experimentwise_row(int repetition, std::span<const double> maxima, OutputFile& file) {
    print(file, "\n%5d", repetition);
    for (const double maximum : maxima) print(file, " %15.5f", maximum);
}

}  // namespace vintara
