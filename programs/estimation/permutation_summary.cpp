/*
 * Sets the significance threshold from a permutation test, if a complete one exists that was made
 * on the scan at hand. The test is loaded from its two files, compared with the scan, reported in
 * the log, and then used to overwrite `siglevel`. A test that is refused at either of the first
 * two stages leaves the parameters as they were, and a notice names the files concerned.
 */
#include "estimation/permutation_summary.h"

#include "base/notice.h"
#include "estimation/options.h"
#include "frame/interval_files.h"
#include "frame/run.h"
#include "numeric/statistics.h"

namespace vintara {
namespace {

// Chromosome 0 is the whole genome.
Array<double> sorted_maxima(const Matrix<double>& rows, int chrom) {
    // Takes one column across the permutations, one maximum from each row. The sort works on this
    // copy, so the rows keep their order for the next chromosome.
    Array<double> maxima;
    for (const Array<double>& row : rows) maxima.push_back(row[chrom]);
    heap_sort(maxima);
    return maxima;
}

void write_levels(const ParamRecord& params, const Array<double>& maxima, int chrom,
                  OutputFile& log) {
    print(log, "\n\n-start\n Performed %d permutations of the phenotypes and genotypes",
          maxima.size());
    print(log,
          "\nHere are the Experimentwise significance levels for different sizes alpha for "
          "chromosome %d",
          chrom);
    // The levels are computed as likelihood ratios and converted just for printing, so the log
    // agrees with the unit of -S.
    for (const auto& [alpha, threshold] : permutation_levels(maxima)) {
        print(log, "\nPermutation significance level for alpha = %s : %7.4f", alpha,
              in_shown_unit(params, threshold));
    }
    print(log, "\n-end of shuffling results\n\n");
}

void write_report(const ParamRecord& params, const Matrix<double>& rows) {
    // Without `rwd` just the genome's column 0 is reported; with it, the chromosomes up to the
    // last index of the first row follow. Row 1 must exist, which find_whole_test ensures by
    // refusing a count of 0.
    const int last_chrom = params.rwd == 1 ? rows[1].last() : 0;
    OutputFile log = append_output(params.error, Duty::side_file);
    for (int c = 0; c <= last_chrom; ++c) write_levels(params, sorted_maxima(rows, c), c, log);
    close_file(log);
}

// A test whose files hold all its permutations.
struct WholeTest {
    PermutationTest test;
    std::vector<ComparisonwiseRow> rows;
    Matrix<double> maxima;
};

// Nothing when the files give no threshold.
std::optional<WholeTest> find_whole_test(const ParamRecord& params) {
    const std::string path = resampling_file_name(params, ResamplingFile::experimentwise);
    if (!file_exists(path)) return std::nullopt;
    WholeTest whole{{resampling_file_name(params, ResamplingFile::comparisonwise)}};
    std::optional<InputFile> comparisonwise = try_open_input(whole.test.path);
    // A reference into `whole`, so what find_section fills in here is returned with the test.
    SectionHead& head = whole.test.head;
    // The order matters: the file must be open before the search, and the count is meaningful once
    // the section has been found.
    if (!comparisonwise || !find_section(*comparisonwise, params, head) || head.count == 0) {
        return std::nullopt;
    }

    InputFile experimentwise = open_input(path);
    auto maxima = read_permutation_maxima(experimentwise, params, head.count);
    // Missing maxima count as 0 rows and take the same way out as too few: with 640 rows of 1000
    // permutations, the log says so and no threshold results.
    const int count = maxima ? maxima->rows.size() : 0;
    if (count < head.count) {
        log_text(params, formatted("\n%s: holds only %d of the %d permutations, so no threshold is "
                                   "set\n",
                                   path.c_str(), count, head.count));
        return std::nullopt;
    }
    whole.maxima = std::move(maxima->rows);
    // Reads on from the stream in which find_section found the section, so nothing else may read
    // from it in between.
    whole.rows = read_comparisonwise_rows(*comparisonwise, head.count);
    return whole;
}

// Why the test was not made on the scan of its trait that the run cuts; nothing where it was.
std::optional<std::string> why_other_scan(const ParamRecord& params, const WholeTest& whole,
                                          const std::vector<ResultRow>& scan) {
    const std::string name =
        formatted("scan of trait %d in %s", params.whichtrait, params.emfile.c_str());
    // An empty scan is a reason to refuse the test, since a match could not be shown.
    if (scan.empty()) return formatted("there is no %s to compare it with", name.c_str());
    const std::optional<std::string> why = difference_from_scan(whole.rows, scan);
    if (!why) return std::nullopt;
    return formatted("against the %s, %s", name.c_str(), why->c_str());
}

void take_threshold(ParamRecord& params, const WholeTest& whole) {
    // Must precede the report, which looks at `rwd` to decide whether to list the chromosomes. The
    // flag is raised here but not lowered.
    if (whole.test.head.rwd) params.rwd = 1;
    write_report(params, whole.maxima);
    // The threshold is one of the maxima: the largest for a size of 0, the least for 1, and the
    // nearest of the two beyond them.
    if (params.size < 0.0 || params.size > 1.0) {
        note_setting_not_used(params, &ParamRecord::size, params.size < 0.0 ? "0" : "1",
                              " (a size lies from 0 to 1)");
    }
    // Column 0, the genome-wide maxima, decides. A size of 0.05 asks for the 0.95 quantile. The
    // result is stored in the user's unit, because lr_threshold converts it back when a likelihood
    // ratio is needed.
    params.siglevel = in_shown_unit(
        params, permutation_quantile(sorted_maxima(whole.maxima, 0), 1.0 - params.size));
}

void note_unused_files(const ParamRecord& params) {
    // The model is varied in a copy, as file names depend on the record; the notice still reports
    // the model that was asked for.
    ParamRecord other = params;
    for (other.Model = analysis_model::all_markers; other.Model <= analysis_model::estimated_qtl;
         ++other.Model) {
        for (const auto kind : {ResamplingFile::comparisonwise, ResamplingFile::experimentwise}) {
            const std::string name = resampling_file_name(other, kind);
            if (!file_exists(name)) continue;
            note_trouble(
                "permutation files that are not used",
                formatted("%s; without a whole test of model %d and trait %d, the threshold is %g",
                          name.c_str(), params.Model, params.whichtrait, params.siglevel));
        }
    }
}

}  // namespace

std::optional<PermutationTest> summarise_permutations(ParamRecord& params, bool is_threshold_given,
                                                      const std::vector<ResultRow>& scan) {
    // Saved now, because take_threshold overwrites `siglevel` and the closing notice quotes both
    // values.
    const double given = params.siglevel;
    const std::optional<WholeTest> whole = find_whole_test(params);
    if (!whole) {
        note_unused_files(params);
        return std::nullopt;
    }
    // Checked before take_threshold, so that a test of another scan neither reaches the log nor
    // changes `siglevel`; the notice can therefore quote the threshold still in force.
    if (const std::optional<std::string> why = why_other_scan(params, *whole, scan)) {
        note_trouble(
            "permutation tests made on another scan than the one to cut, which are not used",
            formatted("%s, %s; the threshold is -S %g", whole->test.path.c_str(), why->c_str(),
                      params.siglevel));
        return std::nullopt;
    }
    take_threshold(params, *whole);
    if (is_threshold_given) {
        note_trouble(
            "thresholds from permutations in place of the -S given",
            formatted("%g from %s, not -S %g", params.siglevel,
                      resampling_file_name(params, ResamplingFile::experimentwise).c_str(), given));
    }
    return whole->test;
}

}  // namespace vintara
