/*
 * Turns the running sums of a bootstrap or jackknife into a table of means and standard deviations
 * per test position. read_latest_sums compares the two files and hands back the fuller sums, along
 * with the file's text if they came from the second. summarise_resampling_sums then stores that
 * text under the first name before the table goes out under the second. The two calls belong in
 * that order, since the table takes the place of the file that the text was read from.
 */
#include "estimation/sums_summary.h"

#include <algorithm>
#include <cmath>

#include "estimation/estimates.h"
#include "estimation/options.h"

namespace vintara {
namespace {

struct Summary {
    double mean = 0.0;
    double deviation = 0.0;  // 0 when it cannot be computed
};

// The count must be positive; read_latest_sums returns nothing for a first file with a count of 0.
// The values 1, 2 and 3 give sums of 6 and 14, so a mean of 2, squares of 14 - 6 * 2 = 2 and a
// deviation of sqrt(2 / 2) = 1. Rounding can leave equal values with slightly negative squares,
// and the test keeps those from the square root.
Summary summarise(const RunningSum& sum, int count) {
    const double mean = sum.values / count;
    const double squares = sum.squares - sum.values * mean;
    return {mean, count > 1 && squares > 0.0 ? std::sqrt(squares / (count - 1)) : 0.0};
}

// Later runs may have left another window in the record than that of the sums. The record's number
// of background markers is a limit, which the sums may fall short of, but not exceed.
void write_summary_head(ParamRecord params, const ResampleSums& sums, OutputFile& file) {
    // The record is a copy, so these changes reach the section head but not the run.
    if (uses_window(params.Model)) params.window = sums.head.window;
    if (params.Model == analysis_model::stepwise_ranks) {
        params.nbp = std::max(params.nbp, sums.head.background);
    }
    write_section_head(params, "", file);
    write_text(file, position_remark);
    print(file, "\n#                           LR                 Add                   Dom");
    print(file,
          "\n#C  M  Position     Mean      StDev       Mean      StDev       Mean      StDev");
    print(file, " -boots %d  -start", sums.count);
}

void write_summary(const Run& run, const ResampleSums& sums, const std::string& path) {
    const FileType type = sums.type == FileType::bootstrap_sums ? FileType::bootstrap_summary
                                                                : FileType::jackknife_summary;
    OutputFile file = create_with_header(run, path, type);
    write_summary_head(run.params, sums, file);
    for (const SumsRow& row : sums.rows) {
        const Summary lr = summarise(row.lr, sums.count);
        const Summary additive = summarise(row.additive, sums.count);
        const Summary dominance = summarise(row.dominance, sums.count);
        print(file, "\n%2d %2d %7.4f %10.4f %10.4f %10.*f %10.*f %10.*f %10.*f ", row.site.chrom,
              row.site.marker, row.site.position, in_shown_unit(run.params, lr.mean),
              in_shown_unit(run.params, lr.deviation), effect_decimals, additive.mean,
              effect_decimals, additive.deviation, effect_decimals, dominance.mean, effect_decimals,
              dominance.deviation);
    }
    close_file(file);
}

}  // namespace

std::optional<LatestSums> read_latest_sums(const ParamRecord& params, const SumsFiles& files) {
    if (!file_exists(files.first)) return std::nullopt;
    InputFile first = open_input(files.first);
    const auto first_sums = read_resample_sums(first, params, files.type);
    if (!first_sums) return std::nullopt;

    InputFile second = file_exists(files.second) ? open_input(files.second) : InputFile{};
    const auto second_sums = read_resample_sums(second, params, files.type);
    // On equal counts the first file wins, and nothing has to be moved.
    if (second_sums && second_sums->type == first_sums->type &&
        second_sums->count > first_sums->count) {
        return LatestSums{files, *second_sums, second.text};
    }
    // Tested only after the second file, so that a first file with no analyses still gives way to
    // a second that has some.
    if (first_sums->count == 0) return std::nullopt;
    return LatestSums{files, *first_sums};
}

void summarise_resampling_sums(const Run& run, const LatestSums& latest) {
    if (latest.second_text) replace_file(latest.files.first, *latest.second_text);
    write_summary(run, latest.sums, latest.files.second);
}

}  // namespace vintara
