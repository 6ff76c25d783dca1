/*
 * Keeps the running sums of a bootstrap or jackknife in a text file, so that they can be carried
 * from one run to the next. A file starts with a count of 0 and sums of zero; later it is read and
 * checked against the scan, and written again with the new count and sums. Starting and writing
 * share one head, so the reader meets the same layout either way.
 */
#include "interval/sums_file.h"

#include "interval/results_file.h"

namespace vintara {
namespace {

// The head ends in the count and "-start", and the rows follow it. A count of 0 marks a file that
// holds no sums yet.
OutputFile create_sums_file(const Run& run, const Scan& scan, FileType type, int count,
                            const std::string& path) {
    OutputFile file = create_with_header(run, path, type);
    write_interval_header(scan, file);
    print(file, "%s\n#Chrom   Mark   Position    LR     LR2    A    A2     D    D2",
          position_remark);
    print(file, "  -boots %d  -start", count);
    return file;
}

void write_sums_row(const SumsRow& row, bool has_dominance_effect, OutputFile& file) {
    print(file, "\n%2d %2d %7.4f %20.5f %20.5f %20.15f %20.15f", row.site.chrom, row.site.marker,
          row.site.position, row.lr.values, row.lr.squares, row.additive.values,
          row.additive.squares);
    if (has_dominance_effect) {
        print(file, " %20.15f %20.15f", row.dominance.values, row.dominance.squares);
    } else {
        // Without dominance the two columns are still filled, so a row has nine fields under
        // either kind of model.
        print(file, "  0.0 0.0");
    }
}

}  // namespace

void init_resample_sums(const Run& run, const Scan& scan, FileType type, const std::string& path) {
    const std::optional<ResultsSection> section =
        read_latest_section(scan, [](const SectionHead&) { return true; });
    OutputFile file = create_sums_file(run, scan, type, 0, path);
    if (section) {
        for (const ResultRow& row : section->rows) {
            print(file, "\n %5d  %5d  %10.4f   0.0   0.0   0.0   0.0   0.0   0.0", row.site.chrom,
                  row.site.marker, row.site.position);
        }
        print(file, "   -end\n ");
    }
    close_file(file);
}

ResampleSums read_sums_to_continue(const Scan& scan, FileType type, const std::string& path) {
    InputFile file = open_input(path);
    std::optional<ResampleSums> sums = read_resample_sums(file, scan.params, type);
    if (!sums || sums->type != type) {
        refuse(path, "holds no %s sums of model %d and trait %d; move it away to start anew",
               type == FileType::bootstrap_sums ? "bootstrap" : "jackknife", scan.params.Model,
               scan.params.whichtrait);
    }
    // With a count of 0 nothing has been summed, so no background can conflict.
    if (sums->count > 0 && !has_same_background(sums->head, scan.params)) {
        refuse_other_background(path);
    }
    const std::vector<TestSite> sites = test_sites(scan);
    // A file started without a section of results has no rows. It gets one for each test site of
    // the scan, and so passes the comparison of sites below.
    if (sums->count == 0 && sums->rows.empty()) {
        for (const TestSite& site : sites) sums->rows.push_back({site});
    }
    if (!are_rows_of(sums->rows, sites)) {
        refuse(path, "holds other test positions than this run; move it away to start anew");
    }
    return *sums;
}

void write_resample_sums(const Run& run, const Scan& scan, const ResampleSums& sums,
                         const std::string& path) {
    OutputFile file = create_sums_file(run, scan, sums.type, sums.count, path);
    for (const SumsRow& row : sums.rows) write_sums_row(row, has_dominance(scan.params), file);
    print(file, "\n-e\n");
    close_file(file);
}

}  // namespace vintara
