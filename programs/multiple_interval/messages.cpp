/*
 * Formats the warnings of fits and searches for the log; a lowered limit also appears in full on
 * the console, and a zero denominator as a single mark.
 */
#include "multiple_interval/messages.h"

#include "base/console.h"
#include "base/text.h"

namespace vintara {
namespace {

void warn_of_lower_limit(const ParamRecord& params, const char* what, int from, int to,
                         OutputFile& log) {
    const std::string text =
        formatted("\n\n WARNING: Readusting maximum %s %d to %d \n", what, from, to);
    write_text(log, text);
    // The finished text is passed as an argument, so that it is not read as a format a second
    // time.
    show_progress(params, "%s", text.c_str());
}

}  // namespace

void warn_of_lost_priors(const MultilocusGenotypes& rows, OutputFile& log) {
    constexpr double sufficient_share = 0.95;
    for (std::size_t j = 0; j < rows.kept_share.size(); ++j) {
        // A share of 0.97 passes in silence and one of 0.9 is reported. The rows count individuals
        // from 0, the log from 1.
        if (rows.kept_share[j] >= sufficient_share) continue;
        print(log, "\n\n WARNING:  %zu QTL model priors for individual %zu sum to %f\n",
              rows.qtl_count, j + 1, rows.kept_share[j]);
    }
}

void warn_of_zero_denominator(const ParamRecord& params, OutputFile& log) {
    show_progress(params, "!");
    print(log, "\n\n WARNING: ijDsum is zero in M step of EM algorithm. \n");
}

void warn_of_lower_qtl_limit(const ParamRecord& params, int limit, OutputFile& log) {
    warn_of_lower_limit(params, "QTL downward from", params.maxqtl, limit, log);
}

void warn_of_lower_epistasis_limit(const ParamRecord& params, int limit, OutputFile& log) {
    warn_of_lower_limit(params, "epistatic interactions from ", params.maxepis, limit, log);
}

// Without progress the step comes back unchanged, so a caller can store the result in either case.
int turn_spinner(const ParamRecord& params, int step) {
    return shows_progress(params) ? advance_spinner(step) : step;
}

}  // namespace vintara
