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
    for (const auto& [alpha, threshold] : permutation_levels(maxima)) {
        print(log, "\nPermutation significance level for alpha = %s : %7.4f", alpha,
              in_shown_unit(params, threshold));
    }
    print(log, "\n-end of shuffling results\n\n");
}

void write_report(const ParamRecord& params, const Matrix<double>& rows) {
    const int last_chrom = params.rwd == 1 ? rows[1].last() : 0;
    OutputFile log = append_output(params.error, Duty::side_file);
    for (int c = 0; c <= last_chrom; ++c) write_levels(params, sorted_maxima(rows, c), c, log);
    close_file(log);
}

// False when the files give no threshold.
bool take_threshold(ParamRecord& params) {
    const std::string path = resampling_file_name(params, ResamplingFile::experimentwise);
    if (!file_exists(path)) return false;
    std::optional<InputFile> comparisonwise =
        try_open_input(resampling_file_name(params, ResamplingFile::comparisonwise));
    SectionHead head;
    if (!comparisonwise || !find_section(*comparisonwise, params, head) || head.count == 0) {
        return false;
    }
    if (head.rwd) params.rwd = 1;

    InputFile experimentwise = open_input(path);
    const auto maxima = read_permutation_maxima(experimentwise, params, head.count);
    const int count = maxima ? maxima->rows.size() : 0;
    if (count < head.count) {
        log_text(params, formatted("\n%s: holds only %d of the %d permutations, so no threshold is "
                                   "set\n",
                                   path.c_str(), count, head.count));
        return false;
    }
    write_report(params, maxima->rows);
    params.siglevel = in_shown_unit(
        params, permutation_quantile(sorted_maxima(maxima->rows, 0), 1.0 - params.size));
    return true;
}

void note_unused_files(const ParamRecord& params) {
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

void summarise_permutations(ParamRecord& params) {
    if (!take_threshold(params)) note_unused_files(params);
}

}  // namespace vintara
