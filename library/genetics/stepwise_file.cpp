/*
 * Finds the rows of one method and trait in a results file that several runs may have appended to,
 * and copies their ranks into a marker list. The text is split into runs, each run is scanned into
 * a list of sections, and the latest finished section that matches gives the position to read
 * from. The method and trait last named are carried along the scan, so the runs must be scanned in
 * file order. The writing functions print the rules that frame such rows.
 */
#include "genetics/stepwise_file.h"

#include <vector>

#include "base/appended_runs.h"
#include "base/input_file.h"
#include "base/notice.h"
#include "base/text.h"

namespace vintara {
namespace {

constexpr const char* dash_run = "-------------------------------------------------------";

struct RankSection {
    const RunPart* run = nullptr;  // in whose text the first token lies
    std::string_view first_token;
    std::optional<int> method;
    std::optional<int> trait;
    std::optional<std::size_t> rows;  // where they begin in the file
    bool is_finished = false;
};

// A negative number begins with "-" too, so a token that parses as a number still counts as row
// data: "-5" goes on, "-end" stops. An empty token means that the text is used up.
bool ends_rows(std::string_view token) {
    return token.empty() || (token.starts_with('-') && !parse_real(token));
}

// The rows end with the end mark or a rule, unless the run's part of the file ends first.
void skip_rows(InputFile& file, std::size_t begin, RankSection& section) {
    // The run's file counts from the start of the run. Adding that start gives a position in the
    // whole file, which find_section can set as it is.
    section.rows = begin + file.position;
    while (!ends_rows(peek_token(file))) read_token(file);
    section.is_finished = !peek_token(file).empty();
}

// Keywords are told apart by their third character. A method or trait holds until the next, also
// from an earlier run.
struct RankKeys {
    std::optional<int> method;
    std::optional<int> trait;
};

// A trait keyword that the next header cut into still shows that a section began.
bool cuts_trait_keyword(const RunPart& run) {
    const std::string_view cut = std::string_view(run.file.text).substr(run.whole_tokens);
    return cut.starts_with('-') && nth_character(cut, 3) == 'r';
}

void list_run_sections(RunPart& run, RankKeys& keys, std::vector<RankSection>& sections) {
    const bool has_cut_section = cuts_trait_keyword(run);
    leave_out_cut_token(run);
    InputFile& file = run.file;
    // References into the caller's keys, so that what is set here still holds when the next run is
    // scanned.
    auto& [method, trait] = keys;
    while (const auto token = read_token(file)) {
        if (*token == "named") read_token(file);  // a trait's name may begin with "-"
        if (!token->starts_with('-')) continue;
        // The dash counts as the first character: "-start" gives 't', and a rule gives '-' and
        // falls to the default.
        switch (nth_character(*token, 3)) {
            case 'o': method = stepwise_method::forward; break;
            case 'a': method = stepwise_method::backward; break;
            case 'B': method = stepwise_method::forward_backward; break;
            case 'm': method = stepwise_method::converted_peaks; break;
            case 'r':
                // A missing or unreadable number clears the trait. No section is listed then, and
                // rows that follow match no requested trait.
                trait = parse_int(read_token(file).value_or(""));
                if (trait) sections.push_back({&run, *token, method, trait});
                break;
            case 't':
                // The section opened at the trait keyword takes the rows if it has none yet. A
                // second start mark under the same trait opens a section of its own.
                if (sections.empty() || sections.back().rows || sections.back().trait != trait) {
                    sections.push_back({&run, *token, method, trait});
                }
                // The method may have been named after the trait keyword, when the section was
                // already listed.
                sections.back().method = method;
                skip_rows(file, run.begin, sections.back());
                break;
            default: break;
        }
    }
    if (has_cut_section) {
        const std::string_view place(run.file.text.data() + run.whole_tokens, 0);
        // Without a trait it matches no request and serves only for the notice of an unfinished
        // section. The empty view marks where the cut token began.
        sections.push_back({&run, place, keys.method, std::nullopt});
    }
}

SectionPlace place_of(const RankSection& section) {
    return {&section.run->file, section.first_token};
}

// Leaves the file at the first row of the latest finished section of the method and trait.
bool find_section(InputFile& file, int method, int trait) {
    std::vector<RunPart> runs = split_into_runs(file);
    std::vector<RankSection> sections;
    RankKeys keys;
    // The sections keep pointers into `runs`, which must not grow or go away while they are in
    // use.
    for (RunPart& run : runs) list_run_sections(run, keys, sections);

    bool is_named = false;
    std::vector<RankSection> finished;
    for (const RankSection& section : sections) {
        if (!section.is_finished) note_unfinished_section(section.run->file, section.first_token);
        if (section.method != method || section.trait != trait) continue;
        is_named = true;
        if (section.is_finished) finished.push_back(section);
    }
    if (!is_named) return false;
    // A trait named only by unfinished sections is refused, not reported as absent.
    if (finished.empty()) refuse(file.name, "breaks off in the section of trait %d", trait);
    // A finished section has its rows set, since skip_rows sets both.
    file.position = *take_latest(finished, place_of).rows;
    return true;
}

}  // namespace

StepwiseRanks read_stepwise_ranks(const std::string& path, int method, int trait,
                                  MarkerList& list) {
    std::optional<InputFile> file = open_input_if_present(path);
    if (!file) return {StepwiseRanks::Source::no_file};
    if (!find_section(*file, method, trait)) return {StepwiseRanks::Source::no_section};

    StepwiseRanks ranks;
    // The same test ended the scan, so reading stops at the mark that made the section finished.
    while (!ends_rows(peek_token(*file))) {
        const int chrom = expect_int(*file, "the chromosome");
        const int marker = expect_int(*file, "the marker");
        const int rank = expect_int(*file, "the rank");
        if (rank < 0) refuse(location(*file), "the rank is negative");
        expect_real(*file, "the fourth field of a row");
        expect_real(*file, "the fifth field of a row");
        ++ranks.rows;
        if (MarkerNode* const node = find_interval_node(list, chrom, marker)) {
            // A row without a node in the list is passed over but still counted in `rows`. When
            // two rows name one node, both count and the later rank stays.
            node->rank = rank;
            ++ranks.count;
        }
    }
    return ranks;
}

void write_stepwise_table_start(const char* column_titles, OutputFile& file) {
    print(file, "%s\n%s\n%s\n%s              -start", dash_run, dash_run, column_titles, dash_run);
}

void write_stepwise_table_end(const char* end_mark, OutputFile& file) {
    print(file, "%s\n%s\n%s\n", end_mark, dash_run, dash_run);
}

}  // namespace vintara
