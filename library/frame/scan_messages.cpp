/*
 * Words the messages of the analyses: a few go straight to the console, and the others are handed
 * to the notices that a run gives at its end. Each note function pairs a fixed heading with a text
 * for the single case, and those that take a count return without a note when it is 0, so callers
 * need not test it. Where a background of ranked markers came out empty, the cause is worked out
 * first and decides under which heading the case is told.
 */
#include "frame/scan_messages.h"

#include <iterator>

#include "base/notice.h"
#include "base/output_file.h"
#include "base/text.h"

namespace vintara {
namespace {

// Methods 0 to 3 index the table; a number outside it, such as -1 or 4, gives "unknown" and no
// access past the array.
const char* method_name(int method) {
    constexpr const char* names[] = {"forward", "backward", "forward-backward",
                                     "converted from Sardeen's peaks"};
    return method >= 0 && method < std::ssize(names) ? names[method] : "unknown";
}

// Empty where the section is there and empty.
std::string why_no_ranks(const std::string& path, const StepwiseRanks& ranks, int method) {
    // Tested ahead of the source: rows that were read but gave no background can only have failed
    // to match the map.
    if (ranks.rows > 0) return formatted("the ranks in %s name no marker of the map", path.c_str());
    switch (ranks.source) {
        case StepwiseRanks::Source::no_file: return "there is no " + path;
        case StepwiseRanks::Source::no_section:
            return formatted("%s has no ranks of method %d (%s)", path.c_str(), method,
                             method_name(method));
        // An empty text is a signal to note_unranked_background, not a message.
        default: return {};
    }
}

std::string what_ranked_nothing(int method) {
    if (method == stepwise_method::converted_peaks) return "Sardeen converted no peak";
    return formatted("Wirrel ranked no marker by method %d (%s)", method, method_name(method));
}

}  // namespace

void show_background_qtl(const QtlRecord& qtl) {
    print("\n Chrom %d, Marker %d, Trait %d", qtl.chrom, qtl.marker, qtl.trait);
}

void report_failed_fit() {
    print("\nBailing out of ECM algorithm...");
}

void note_failed_fits(const MarkerNode& node, double offset, int count) {
    if (count == 0) return;
    note_trouble("fits that failed, and whose likelihood ratio counts as -666",
                 formatted("chromosome %d, marker %d, position %.4f", node.chrom, node.marker,
                           node.position + offset),
                 count);
}

void note_dependent_covariates(int trait, int dependent, int columns) {
    if (dependent == 0) return;
    // The trait alone identifies the case, and the second text is what gets shown, so a trait that
    // is fitted many times is told once.
    note_trouble_once(
        "traits whose covariates have indicator columns that depend on the others, "
        "left out of the fits",
        formatted("trait %d", trait),
        formatted("trait %d: %d of %d columns", trait, dependent, columns));
}

void note_dependent_columns(const std::string& whose, const MarkerNode& node, const Basis& design) {
    const int dependent = std::ssize(design.dependent);
    if (dependent == 0) return;
    // The design holds just the columns that were kept, so those left out are added back: 5 kept,
    // 2 dependent and 1 of zeros are told as "2 of 8 columns".
    const int columns = design.columns.size() + dependent + design.zero_columns;
    const std::string interval =
        formatted("%s, chromosome %d, marker %d", whose.c_str(), node.chrom, node.marker);
    note_trouble_once(
        "intervals whose null fit leaves out columns of the background that depend "
        "on the others",
        interval, formatted("%s: %d of %d columns", interval.c_str(), dependent, columns));
}

void note_model_fallback(int model, const std::string& whose, const std::string& why) {
    note_trouble("analyses that fall back to interval mapping, as their model lacks its input",
                 formatted("%s under model %d: %s", whose.c_str(), model, why.c_str()));
}

void note_unranked_background(int model, const std::string& whose, const std::string& path,
                              const StepwiseRanks& ranks, int method) {
    const std::string why = why_no_ranks(path, ranks, method);
    // A reason means that the input is lacking, and the case goes under the heading of the
    // fallback. Without one the section was there but empty, which is a result of the regression
    // and gets a heading of its own.
    if (!why.empty()) {
        note_model_fallback(model, whose, why);
        return;
    }
    note_trouble("analyses that are interval mapping, as their section of ranks is empty",
                 formatted("%s under model %d: %s in %s", whose.c_str(), model,
                           what_ranked_nothing(method).c_str(), path.c_str()));
}

}  // namespace vintara
