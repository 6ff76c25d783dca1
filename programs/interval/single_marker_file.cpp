/*
 * Reads a file of single-marker tests into a matrix of likelihood ratios for one trait. The file
 * is split into the parts that separate runs appended, each part is cut into sections, and the
 * latest finished section of the trait is parsed row by row. Until then sections are only views
 * into the text, so the file and the list of runs must stay in place to the end of
 * read_lr_results.
 */
#include "interval/single_marker_file.h"

#include "base/appended_runs.h"
#include "base/input_file.h"
#include "base/notice.h"
#include "base/text.h"

namespace vintara {
namespace {

// Three lines that begin with "-" stand between the "-t" line and the rows; a fourth closes the
// section and makes it finished.
constexpr int rules_above_rows = 3;
constexpr int lr_field = 5;
constexpr std::size_t fields_before_stars = 6;  // at the least

struct MarkerSection {
    const InputFile* run = nullptr;  // the part of the file in which it lies
    std::string_view trait_line;
    std::vector<std::string_view> rows;
    int rules = 0;
};

bool is_finished(const MarkerSection& section) {
    return section.rules > rules_above_rows;
}

// A section that a killed run left ends with its run's part of the file. A line that the next
// header cut into may still show that a section began, but is neither a rule nor a row.
void list_run_sections(RunPart& run, std::vector<MarkerSection>& sections) {
    InputFile& file = run.file;
    bool is_open = false;
    while (const auto line = read_text_line(file)) {
        if (line->starts_with("-t")) sections.push_back({&file, *line});
        // True only for the last line of a part, when whole_tokens falls short of its end.
        const bool is_cut = file.position == file.text.size() && run.whole_tokens < file.position;
        // A "-t" line opens a new section even if the one before was never closed; that one keeps
        // its few rules and so counts as unfinished.
        is_open = (is_open || line->starts_with("-t")) && !is_cut;
        // The "-t" line also begins with "-" and would otherwise be counted as a rule.
        if (!is_open || line->starts_with("-t")) continue;

        MarkerSection& section = sections.back();
        if (line->starts_with('-')) {
            ++section.rules;
            // After the closing rule, lines are ignored until the next "-t".
            is_open = !is_finished(section);
        } else if (section.rules == rules_above_rows && !split_fields(*line).empty()) {
            section.rows.push_back(*line);
        }
    }
}

void read_row(const InputFile& file, std::string_view line, const GeneticMap& map,
              Matrix<double>& lr_results) {
    // An unreadable number becomes 0, which has_marker must then refuse before the matrix is
    // indexed.
    const int chrom = parse_int(extract_field(1, line)).value_or(0);
    const int marker = parse_int(extract_field(2, line)).value_or(0);
    if (!has_marker(map, chrom, marker)) {
        refuse(location(file, line), "the row is of no marker of the map");
    }
    const std::optional<double> lr = parse_real(extract_field(lr_field, line));
    // A sixth field proves that the fifth is complete: a row cut from "12.34" to "12.3" would
    // still parse, but has only five fields.
    if (!lr || split_fields(line).size() < fields_before_stars) {
        refuse(location(file, line), "the row has no likelihood ratio in field %d", lr_field);
    }
    lr_results[chrom][marker] = *lr;
}

}  // namespace

std::optional<Matrix<double>> read_lr_results(const std::string& path, const GeneticMap& map,
                                              int trait) {
    std::optional<InputFile> file = open_input_if_present(path);
    if (!file) return std::nullopt;

    std::vector<RunPart> runs = split_into_runs(*file);
    std::vector<MarkerSection> sections;
    for (RunPart& run : runs) list_run_sections(run, sections);

    // Tells a trait that the file never mentions, which gives nothing, from one with unfinished
    // sections only, which is refused.
    bool is_named = false;
    std::vector<MarkerSection> finished;
    for (const MarkerSection& section : sections) {
        // Comes before the trait is compared, so unfinished sections of other traits are noted
        // too.
        if (!is_finished(section)) note_unfinished_section(*section.run, section.trait_line);
        if (parse_int(extract_field(2, section.trait_line)) != trait) continue;
        is_named = true;
        if (is_finished(section)) finished.push_back(section);
    }
    if (!is_named) return std::nullopt;
    if (finished.empty()) refuse(path, "breaks off in the section of trait %d", trait);
    const auto place_of = [](const MarkerSection& section) {
        return SectionPlace{section.run, section.trait_line};
    };
    const MarkerSection& latest = take_latest(finished, place_of);

    // Markers without a row keep 0; if a marker has two rows, the later one stands.
    Matrix<double> lr_results = marker_matrix(map, 0.0);
    for (const std::string_view row : latest.rows) read_row(*latest.run, row, map, lr_results);
    return lr_results;
}

}  // namespace vintara
