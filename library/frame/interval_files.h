// The results and resampling files of interval mapping, as far as Emtoran and Sardeen both know
// them. Each is made of sections: a head of keywords with their values, and a table.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "base/appended_runs.h"
#include "base/array.h"
#include "base/input_file.h"
#include "frame/file_type.h"
#include "frame/params.h"

namespace vintara {

// ---- Names, from the stem and the model ----

enum class ResamplingFile : char {
    comparisonwise = 'c',
    experimentwise = 'e',
    first_bootstrap = 'a',
    second_bootstrap = 'b',
    first_jackknife = 'i',
    second_jackknife = 'j',
};

std::string resampling_file_name(const ParamRecord& params, ResamplingFile file);

// The two files between which the sums of a bootstrap or a jackknife pass.
struct SumsFiles {
    FileType type;
    std::string first;
    std::string second;
};

SumsFiles bootstrap_files(const ParamRecord& params);
SumsFiles jackknife_files(const ParamRecord& params);

// ---- Heads ----

// The lines with which every section begins. The name may be empty.
void write_section_head(const ParamRecord& params, const std::string& trait_name, OutputFile& file);

// Stands above the column titles of the resampling tables.
inline constexpr const char* position_remark =
    "\n#Position is from the left telomere on the chromosome";

struct SectionHead {
    std::optional<FileType> type;
    double window = 0.0;
    int background = 0;
    int model = 0;
    int trait = 0;
    std::optional<CrossType> cross;
    int count = 0;     // of the permutations done, or of the analyses summed
    bool rwd = false;  // the permutations have maxima for each chromosome

    // Of multitrait results, whose heads have the same form.
    int hypothesis = 0;
    int ntraits = 0;
    std::vector<int> traits;  // those of a joint analysis
};

// Reads on to the start of the next table; false at the end of the file. What that section's head
// does not set keeps its value.
bool read_section_head(InputFile& file, SectionHead& head);

// The same, on to the next section of the record's model and trait.
bool find_section(InputFile& file, const ParamRecord& params, SectionHead& head);

// Whether a section was made with the record's window and number of background markers, as far as
// the record's model uses them.
bool has_same_background(const SectionHead& head, const ParamRecord& params);

// ---- Results files, to which every run adds sections; also one that is killed ----

struct Section {
    SectionHead head;
    std::size_t table = 0;  // the place in the file at which its rows begin
    bool is_finished = false;
    std::size_t start = 0;  // that of its first keyword
};

// For the notice of a section that a later run wrote again (take_latest).
SectionPlace place_in(const InputFile& file, const Section& section);

// The sections of all runs, in order. An unfinished section is noted: its last row would pass for
// a peak. The file is left where it was.
std::vector<Section> list_sections(const InputFile& file);

// ---- Tables. One that is damaged or lacks its end mark is refused. ----

struct TestSite {
    int chrom = 0;
    int marker = 0;         // at the left end of its interval
    double position = 0.0;  // Morgans from the chromosome's first node
};

TestSite read_test_site(InputFile& file);

// Whether a site read from a file, with the decimals kept there, is the other one.
bool is_same_site(const TestSite& read, const TestSite& site);

// False once the end mark has been read.
bool has_next_row(InputFile& file);

// The places of the statistics in a results row, where a QTL has an additive effect only.
namespace one_effect {
enum Statistic {
    h0_h1 = 1,
    r2,
    tr2,
    h1_a,
    normality,
    no_dominance,
    variance = 10,
    variance_copy = 13
};
}

// And where it has two: H1 fits the additive effect, H2 the dominance effect and H3 both.
namespace two_effects {
// clang-format off
enum Statistic {
    h0_h3 = 1, h1_h3, h2_h3, h1_a, h3_a, h2_d, h3_d, h0_h1, h0_h2,
    h1_r2, h2_r2, h3_r2, h1_tr2, h2_tr2, h3_tr2, h1_normality, h2_normality, h3_normality,
};
// clang-format on
}  // namespace two_effects

inline constexpr int statistics_per_site = 18;
inline constexpr int main_test = 1;  // in both layouts: all effects of a QTL against none

struct ResultRow {
    TestSite site;
    Array<double> stats;  // [1..statistics_per_site]
};

std::vector<ResultRow> read_result_rows(InputFile& file);

struct RunningSum {
    double values = 0.0;
    double squares = 0.0;
};

struct SumsRow {
    TestSite site;
    RunningSum lr;
    RunningSum additive;
    RunningSum dominance;
};

struct ResampleSums {
    FileType type;
    int count = 0;     // of the analyses summed; without any, there may be no rows
    SectionHead head;  // as it was read: it tells under which background
    std::vector<SumsRow> rows;
};

// Nothing when the file holds no sums of the record's model and trait, as when a summary has taken
// its name. A file that does not tell its type is taken to be of the `usual` one.
std::optional<ResampleSums> read_resample_sums(InputFile& file, const ParamRecord& params,
                                               FileType usual);

// A row of a permutation test's comparisonwise table: the statistic of all effects against none
// that a test position showed in the scan on which the permutations were made, and how many of
// them reached it.
struct ComparisonwiseRow {
    TestSite site;
    double observed = 0.0;
    int count = 0;
};

// The rows after the head of a table of `repetitions` permutations, up to its end mark.
std::vector<ComparisonwiseRow> read_comparisonwise_rows(InputFile& file, int repetitions);

// The observed statistic as the comparisonwise table writes it, with five decimals.
double as_recorded(double observed);

// What first tells the scan on which a permutation test was made from `scan`, whose rows stand in
// the order of the walk; nothing where they are one: the same chromosomes and test positions, and
// the same statistics as far as the table's decimals keep them. Tests of another data set, trait,
// background or walk differ there.
std::optional<std::string> difference_from_scan(const std::vector<ComparisonwiseRow>& recorded,
                                                const std::vector<ResultRow>& scan);

struct PermutationMaxima {
    // [1..repetitions][0..C]: over the genome, then on each chromosome; C may be 0.
    Matrix<double> rows;
    std::size_t end = 0;  // the place in the file right after those rows
};

// Up to `most` rows of the experimentwise file's last section of the record's model and trait,
// which is the one that belongs to the comparisonwise file. This table has no end mark.
std::optional<PermutationMaxima> read_permutation_maxima(InputFile& file, const ParamRecord& params,
                                                         int most);

}  // namespace vintara
