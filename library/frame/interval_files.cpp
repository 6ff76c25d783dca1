/*
 * Reads and writes the sectioned files of interval mapping, and compares a recorded permutation
 * test with a scan. Reading works on a moving position in an InputFile: the head functions advance
 * it to just past a table's start mark while filling a SectionHead, and the row readers take over
 * from there. One SectionHead is carried from section to section, so a keyword left out keeps its
 * earlier value. Listing is tolerant and notes sections that break off, while readers of tables
 * with an end mark refuse a file that stops before it.
 */
#include "frame/interval_files.h"

#include <algorithm>
#include <cmath>

#include "base/notice.h"
#include "base/text.h"

namespace vintara {
namespace {

// Where a killed run stopped, the file ends, or the "#" of the next run's header follows at once.
bool is_cut_off(InputFile& file) {
    const std::string_view token = peek_token(file);
    return token.empty() || token.ends_with('#');
}

bool is_table_start(std::string_view token) {
    return token == "-s" || token == "-start";
}

bool is_end_mark(std::string_view token) {
    return token == "-e" || token == "-end";
}

// Those with which the head of a section of results may begin.
bool opens_head(std::string_view token) {
    return token == "-window" || token == "-background" || token == "-Model";
}

void read_head_value(InputFile& file, std::string_view keyword, SectionHead& head) {
    if (keyword == "-filetype") {
        head.type = file_type_code(expect_token(file, "the type of the file"));
    } else if (keyword == "-window") {
        head.window = expect_real(file, "the window size");
    } else if (keyword == "-background") {
        head.background = expect_int(file, "the number of background parameters");
    } else if (keyword == "-Model") {
        head.model = expect_int(file, "the model");
    } else if (keyword == "-trait") {
        head.trait = expect_int(file, "the trait");
    } else if (keyword == "-cross") {
        const std::string name(expect_token(file, "the cross"));
        head.cross = parse_cross_type(name);
        // An unknown name parses as B1, which would say nothing true about the columns.
        if (head.cross->Thecross != name) head.cross.reset();
    } else if (keyword == "-boots" || keyword == "-perm") {
        head.count = expect_int(file, "the number of repetitions");
        if (head.count < 0) refuse(location(file), "the number of repetitions is negative");
    }
}

void read_multitrait_value(InputFile& file, std::string_view keyword, SectionHead& head) {
    if (keyword == "-ihypo") {
        head.hypothesis = expect_int(file, "the hypothesis");
    } else if (keyword == "-traits") {
        head.ntraits = expect_int(file, "the number of traits");
    } else if (keyword == "-Names") {
        head.traits.clear();
        // The list is made of pairs of number and name, and its length comes from ntraits, so
        // -traits must stand before -Names. With 2 traits, "1 height 2 yield" gives 1 and 2.
        // Stopping at -filetype keeps a list that breaks off from swallowing the header of the
        // next run.
        while (std::ssize(head.traits) < head.ntraits && !is_cut_off(file) &&
               peek_token(file) != "-filetype") {
            head.traits.push_back(expect_int(file, "the number of a trait"));
            if (peek_token(file) != "-filetype") read_token(file);  // its name
        }
    } else if (keyword == ":") {
        read_token(file);  // a trait's name, which may look like a keyword
    }
}

// `keyword` is the token just read, and may be none.
void obey_keyword(InputFile& file, std::string_view keyword, SectionHead& head) {
    if (keyword == "-rwd") head.rwd = true;
    // A keyword whose value was never written must not take a token of the next run as its value,
    // nor be refused; the head then keeps what it had. -rwd has no value, so it is handled before
    // this check.
    if (is_cut_off(file)) return;
    read_head_value(file, keyword, head);
    read_multitrait_value(file, keyword, head);
}

// Reads on to the start of the section's table. False when the run's part of the file ends first.
bool read_rest_of_head(InputFile& file, SectionHead& head) {
    while (!peek_token(file).empty()) {
        const std::string_view token = *read_token(file);
        if (is_table_start(token)) return true;
        obey_keyword(file, token, head);
    }
    return false;
}

// Reads on past the table's end mark. False when the run's part ends, or a head begins first.
bool skip_table(InputFile& file) {
    // Peeking first leaves a keyword that opens a head unread, so list_run_sections meets it next
    // and starts a new section with it.
    for (std::string_view token; !(token = peek_token(file)).empty();) {
        if (opens_head(token)) break;
        read_token(file);
        if (is_end_mark(token)) return true;
    }
    return false;
}

RunningSum read_running_sum(InputFile& file) {
    return {expect_real(file, "a sum"), expect_real(file, "a sum of squares")};
}

// The experimentwise file does not end with a newline, so only the decimals of its last number
// tell whether the last row is whole.
bool is_cut_short(const InputFile& file, std::string_view line) {
    // A whole number ends in a point and five digits: in "12.34567" the sixth character from the
    // end is the point, while in "12.345" it is "1", so that row is cut short. A line that ended
    // with a newline is complete whatever its digits.
    constexpr std::size_t decimals = 5;
    return !token_ended_line(file) && (line.size() <= decimals || line.rbegin()[decimals] != '.');
}

Array<double> parse_maxima(const InputFile& file, const std::vector<std::string_view>& fields) {
    // The first field is the row's number, which is skipped, so four fields give the indexes 0 to
    // 2: the genome's maximum, then those of two chromosomes. A lone field leaves nothing to
    // parse, and read_maxima_rows refuses it afterwards.
    Array<double> maxima(0, static_cast<int>(fields.size()) - 2);
    for (int c = 0; c <= maxima.last(); ++c) {
        const std::optional<double> value = parse_real(fields[c + 1]);
        if (!value || *value < 0.0) {
            refuse(location(file), "%s is no maximum of a scan", quote(fields[c + 1]).c_str());
        }
        maxima[c] = *value;
    }
    return maxima;
}

PermutationMaxima read_maxima_rows(InputFile& file, int most) {
    PermutationMaxima maxima{.end = file.position};
    while (maxima.rows.size() < most) {
        const std::size_t start = file.position;
        const std::optional<std::string_view> line = read_text_line(file);
        if (!line) break;
        // The header of a later section begins on the line of the last row.
        const std::string_view row = line->substr(0, line->find('#'));
        const std::vector<std::string_view> fields = split_fields(row);
        if (!fields.empty()) {
            // This test must come before parsing: a row that a killed run left half written is
            // dropped without complaint, and end stays behind the last whole row.
            if (is_cut_short(file, row)) break;
            maxima.rows.push_back(parse_maxima(file, fields));
            // The row just added is compared with the first one, so the first can fail only for
            // having no maximum, and later ones must have as many fields as it: three maxima go
            // with four fields.
            if (fields.size() < 2 || std::ssize(fields) != maxima.rows[1].size() + 1) {
                refuse(location(file), "the row has %zu fields", fields.size());
            }
        }
        // Blank lines ahead of the first row move end along, those after a row do not, so end
        // stays right behind the last row's text.
        if (!fields.empty() || maxima.rows.empty()) maxima.end = start + row.size();
        if (row.size() < line->size()) break;
    }
    return maxima;
}

// What a head does not set keeps its value from the section before, also from an earlier run.
void list_run_sections(RunPart& run, SectionHead& head, std::vector<Section>& sections) {
    leave_out_cut_token(run);
    InputFile& file = run.file;
    while (const auto token = read_token(file)) {
        obey_keyword(file, *token, head);
        if (!opens_head(*token) && !is_table_start(*token)) continue;
        const bool has_table = is_table_start(*token) || read_rest_of_head(file, head);
        // Places are turned from the run's own text to the whole file by adding where the run
        // begins: begin 5000 and position 120 give 5120. The table's place must be taken before
        // skip_table moves on.
        const std::size_t table = run.begin + file.position;
        const std::size_t start = run.begin + (token->data() - file.text.data());
        sections.push_back({head, table, has_table && skip_table(file), start});
        if (!sections.back().is_finished) note_unfinished_section(file, *token);
    }
}

}  // namespace

std::string resampling_file_name(const ParamRecord& params, ResamplingFile file) {
    // The letter is the enumerator's own value: stem "study" and model 6 give "study.em6a" for the
    // first bootstrap file.
    return formatted("%s.em%d%c", params.stem.c_str(), params.Model, static_cast<char>(file));
}

SumsFiles bootstrap_files(const ParamRecord& params) {
    return {FileType::bootstrap_sums, resampling_file_name(params, ResamplingFile::first_bootstrap),
            resampling_file_name(params, ResamplingFile::second_bootstrap)};
}

SumsFiles jackknife_files(const ParamRecord& params) {
    return {FileType::jackknife_sums, resampling_file_name(params, ResamplingFile::first_jackknife),
            resampling_file_name(params, ResamplingFile::second_jackknife)};
}

void write_section_head(const ParamRecord& params, const std::string& trait_name,
                        OutputFile& file) {
    print(file, "\n#The position is from the left telomere on the chromosome");
    print(file, "\n-window     %6.2f      Window size for models 5 and 6", params.window);
    print(file, "\n-background %6d      Background parameters in model 6", params.nbp);
    print(file, "\n-Model      %6d      Model number", params.Model);
    print(file, "\n-trait      %6d      ", params.whichtrait);
    write_text(file, trait_name.empty() ? "Trait analyzed" : "Analyzed trait [" + trait_name + "]");
    print(file, "\n-cross      %6s      Cross", params.Thecross.c_str());
}

bool read_section_head(InputFile& file, SectionHead& head) {
    while (const auto token = read_token(file)) {
        if (is_table_start(*token)) return true;
        obey_keyword(file, *token, head);
    }
    return false;
}

bool find_section(InputFile& file, const ParamRecord& params, SectionHead& head) {
    while (read_section_head(file, head)) {
        if (head.model == params.Model && head.trait == params.whichtrait) return true;
    }
    return false;
}

bool has_same_background(const SectionHead& head, const ParamRecord& params) {
    // The head keeps two decimals of the window, so a window of 10.004 is read as 10.00 and must
    // still agree; the difference of 0.004 is under the limit.
    return (!uses_window(params.Model) || std::abs(head.window - params.window) < 0.01) &&
           (params.Model != analysis_model::stepwise_ranks || head.background == params.nbp);
}

std::vector<Section> list_sections(const InputFile& file) {
    std::vector<Section> sections;
    SectionHead head;
    for (RunPart& run : split_into_runs(file)) list_run_sections(run, head, sections);
    return sections;
}

SectionPlace place_in(const InputFile& file, const Section& section) {
    return {&file, std::string_view(file.text).substr(section.start, 0)};
}

TestSite read_test_site(InputFile& file) {
    // Braces evaluate from left to right, so the fields are read in the order of the file; the
    // arguments of an ordinary function call would not promise that.
    return {expect_int(file, "the chromosome"), expect_int(file, "the marker"),
            expect_real(file, "the position")};
}

bool is_same_site(const TestSite& read, const TestSite& site) {
    // Morgans: a little over half the last of the four decimals that results files give.
    constexpr double position_rounding = 0.51e-4;
    // A site read as 0.12345 agrees with one at 0.1235, which is 0.00005 away, while 0.12344 does
    // not.
    return read.chrom == site.chrom && read.marker == site.marker &&
           std::abs(read.position - site.position) < position_rounding;
}

bool has_next_row(InputFile& file) {
    const std::string_view token = peek_token(file);
    if (token.empty()) refuse(file.name, "breaks off before the end mark of a table");
    if (!is_end_mark(token)) return true;
    read_token(file);
    return false;
}

std::vector<ResultRow> read_result_rows(InputFile& file) {
    std::vector<ResultRow> rows;
    while (has_next_row(file)) {
        rows.push_back({read_test_site(file), dvector(1, statistics_per_site)});
        for (double& value : rows.back().stats) value = expect_real(file, "a statistic");
    }
    return rows;
}

std::optional<ResampleSums> read_resample_sums(InputFile& file, const ParamRecord& params,
                                               FileType usual) {
    // The defaults stand for what a head leaves out: the file then counts as the usual type, made
    // under the record's own background, and has_same_background will agree.
    SectionHead head{.type = usual, .window = params.window, .background = params.nbp};
    if (!find_section(file, params, head)) return std::nullopt;
    if (head.type != FileType::bootstrap_sums && head.type != FileType::jackknife_sums) {
        return std::nullopt;
    }
    ResampleSums sums{*head.type, head.count, head};
    // Sums of no analyses may break off right after the start mark; has_next_row would refuse such
    // a file, as it does when the count is above zero.
    if (sums.count == 0 && peek_token(file).empty()) return sums;
    while (has_next_row(file)) {
        sums.rows.push_back({read_test_site(file), read_running_sum(file), read_running_sum(file),
                             read_running_sum(file)});
    }
    return sums;
}

std::vector<ComparisonwiseRow> read_comparisonwise_rows(InputFile& file, int repetitions) {
    std::vector<ComparisonwiseRow> rows;
    while (has_next_row(file)) {
        expect_int(file, "the number of a row");
        ComparisonwiseRow row{read_test_site(file), expect_real(file, "the observed statistic")};
        expect_real(file, "the p value");
        row.count = expect_int(file, "the count");
        if (row.count < 0 || row.count > repetitions) {
            refuse(location(file), "the count is outside 0..%d", repetitions);
        }
        rows.push_back(row);
    }
    return rows;
}

double as_recorded(double observed) {
    // Printing and parsing again gives the same rounding as the table's own text: 3.8414588
    // becomes 3.84146.
    return leading_real(formatted("%.5f", observed));
}

std::optional<std::string> difference_from_scan(const std::vector<ComparisonwiseRow>& recorded,
                                                const std::vector<ResultRow>& scan) {
    if (recorded.size() != scan.size()) {
        return formatted("it holds %zu test positions, the scan %zu", recorded.size(), scan.size());
    }
    // A statistic that reached the table through the seven decimals of a results file may have been
    // rounded twice, and so differ from the scan's in the last decimal.
    constexpr double rounded_twice = 1.01e-5;
    for (std::size_t k = 0; k < scan.size(); ++k) {
        const TestSite& site = recorded[k].site;
        const TestSite& scanned = scan[k].site;
        if (!is_same_site(site, scanned)) {
            return formatted(
                "its test position %zu is on chromosome %d, marker %d, at %.5f M, the "
                "scan's on chromosome %d, marker %d, at %.4f M",
                k + 1, site.chrom, site.marker, site.position, scanned.chrom, scanned.marker,
                scanned.position);
        }
        const double observed = recorded[k].observed;
        const double statistic = as_recorded(scan[k].stats[main_test]);
        // One step in the last decimal, 3.84146 against 3.84147, passes; two steps are a
        // difference. The limit lies a little over 1e-5 so that binary rounding does not tip the
        // comparison.
        if (std::abs(observed - statistic) > rounded_twice) {
            return formatted(
                "at test position %zu (chromosome %d, marker %d, %.4f M) its observed "
                "LR is %.5f, the scan's %.5f",
                k + 1, scanned.chrom, scanned.marker, scanned.position, observed, statistic);
        }
    }
    return std::nullopt;
}

std::optional<PermutationMaxima> read_permutation_maxima(InputFile& file, const ParamRecord& params,
                                                         int most) {
    std::optional<std::size_t> table;
    // Each match overwrites the one before, so the final section wins, and reading goes back there
    // afterwards. The head lives through the whole loop, as later sections may leave keywords out.
    for (SectionHead head; find_section(file, params, head);) table = file.position;
    if (!table) return std::nullopt;
    file.position = *table;
    return read_maxima_rows(file, most);
}

}  // namespace vintara
