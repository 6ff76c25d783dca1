/*
 * Writes a scan's rows as one section of a results file and finds such a section again for
 * programs that compare with it. Writing puts head, titles and rows in order, with the rows
 * between the "-s" and "-e" lines. Reading lists the sections, drops those whose head does not
 * fit, parses the rows of the rest and keeps those whose test sites equal the scan's. take_latest
 * then chooses among what is left.
 */
#include "interval/results_file.h"

namespace vintara {
namespace {

constexpr const char* one_effect_titles =
    "     H0:H1          R2(0:1)        TR2(0:1)        H1:a            S1            ...."
    "           ....          ....           ....           ....           ....          ...."
    "             .....           ....          .....         .....           ....          .....";

constexpr const char* two_effect_titles =
    "     H0:H3          H1:H3          H2:H3           H1:a           H3:a           H2:d"
    "           H3:d          H0:H1          H0:H2         R2(0:1)        R2(0:2)        R2(0:3)"
    "         TR2(0:1)       TR2(0:2)       TR2(0:3)         S1             S2             S3 ";

void write_result_row(const ResultRow& row, OutputFile& file) {
    print(file, "\n%2d %2d %7.4f ", row.site.chrom, row.site.marker, row.site.position);
    // A value of 1234.5 prints as 12 characters with its 7 decimals, padded to 14; the blank
    // behind it keeps the fields apart even when a larger value fills the width.
    for (const double value : row.stats) print(file, "%14.*f ", statistic_decimals, value);
}

}  // namespace

void write_interval_header(const Scan& scan, OutputFile& file) {
    write_section_head(scan.params, trait_name(scan.study.map, scan.params.whichtrait), file);
}

void write_results_section(const Scan& scan, const std::vector<ResultRow>& rows, OutputFile& file) {
    write_interval_header(scan, file);
    print(file, "\n#  Test Site   *");
    print(file,
          " Like. Ratio Test Statistics   *     Additive       *     Dominance        * Misc. HT");
    // Both title lines have 18 entries, the dots making up the number where there is only one
    // effect.
    print(file, "\n c  m position%s\n-s",
          has_dominance(scan.params) ? two_effect_titles : one_effect_titles);
    for (const ResultRow& row : rows) write_result_row(row, file);
    print(file, "\n-e\n");
}

std::optional<ResultsSection> read_latest_section(
    const Scan& scan, const std::function<bool(const SectionHead&)>& fits) {
    std::optional<InputFile> file = open_input_if_present(scan.params.emfile);
    if (!file) return std::nullopt;
    const std::vector<TestSite> sites = test_sites(scan);
    struct Candidate {
        Section section;
        std::vector<ResultRow> rows;
    };
    std::vector<Candidate> candidates;
    for (const Section& section : list_sections(*file)) {
        const SectionHead& head = section.head;
        // The tests stop at the first that fails, so `fits` sees only heads of finished sections
        // with the right model and trait.
        if (!section.is_finished || head.model != scan.params.Model ||
            head.trait != scan.params.whichtrait || !fits(head)) {
            continue;
        }
        file->position = section.table;
        std::vector<ResultRow> rows = read_result_rows(*file);
        // Sites must agree in number, order and place. A section from another walk or another
        // choice of chromosome is passed over, not refused.
        if (are_rows_of(rows, sites)) candidates.push_back({section, std::move(rows)});
    }
    // Answered here, so that take_latest is given at least one candidate.
    if (candidates.empty()) return std::nullopt;
    const auto place_of = [&](const Candidate& candidate) {
        return place_in(*file, candidate.section);
    };
    const Candidate& latest = take_latest(candidates, place_of);
    return ResultsSection{latest.section.head, latest.rows};
}

void refuse_other_background(const std::string& path) {
    refuse(path, "was begun with another window or background; move it away to start anew");
}

}  // namespace vintara
