/*
 * Compares permutation tests and resampling sums with the scans that were read, and notes where
 * they do not belong together. Permutations are checked for both the tested hypothesis and the
 * background, sums for the background alone. The checks change no results; they give notices.
 */
#include "estimation/resampling_checks.h"

#include "base/notice.h"
#include "base/text.h"

namespace vintara {
namespace {

// Meant for columns other than the main test, which the caller has passed over already.
const char* test_name(int lr_column) {
    return lr_column == two_effects::h1_h3 ? "H3 against H1" : "H3 against H2";
}

void check_tested_curve(const ParamRecord& params, const Inputs& inputs,
                        const PermutationTest& permutations) {
    for (const emnode& node : inputs.nodes) {
        const int lr = select_result_columns(node.has_two_effects, params.hypothesis).lr;
        // The curve's column follows from the layout of its rows and the hypothesis. The first
        // curve cut on another test is noted and ends the search, so many chromosomes do not
        // repeat the notice.
        if (lr == main_test) continue;
        note_trouble("permutation thresholds of H3 against H0 that cut the curve of another test",
                     formatted("%s, on the curve of %s (-H %d)", permutations.path.c_str(),
                               test_name(lr), params.hypothesis));
        return;
    }
}

// The scan's window and background count are those of its section head.
void check_background(const ParamRecord& params, const Inputs& inputs, const std::string& path,
                      const SectionHead& resampled) {
    for (const SectionHead& scan : inputs.scans) {
        if (scan.trait != params.whichtrait) continue;
        // has_same_background compares a section head with a record, so the scan's own values are
        // put into a copy. Comparing with `params` directly would test the run's settings instead
        // of those the scan was made under.
        ParamRecord scanned = params;
        scanned.window = scan.window;
        scanned.nbp = scan.background;
        if (has_same_background(resampled, scanned)) continue;
        note_trouble("permutations and sums made under another background than the scan",
                     formatted("%s has a window of %.2f cM and %d background markers, the scan "
                               "of trait %d in %s %.2f cM and %d",
                               path.c_str(), resampled.window, resampled.background, scan.trait,
                               params.emfile.c_str(), scan.window, scan.background));
        return;
    }
}

}  // namespace

void check_resamplings(const ParamRecord& params, const Inputs& inputs,
                       const std::optional<PermutationTest>& permutations,
                       std::initializer_list<const std::optional<LatestSums>*> sums) {
    if (permutations) {
        check_tested_curve(params, inputs, *permutations);
        check_background(params, inputs, permutations->path, permutations->head);
    }
    // The list holds pointers to the caller's optionals, which must not be null. The first
    // dereference asks whether there are sums, the second reaches them.
    for (const std::optional<LatestSums>* latest : sums) {
        if (!*latest) continue;
        const LatestSums& of_files = **latest;
        // The notice names the second file of the pair where its text is present, and the first
        // otherwise.
        const std::string& path =
            of_files.second_text ? of_files.files.second : of_files.files.first;
        check_background(params, inputs, path, of_files.sums.head);
    }
}

}  // namespace vintara
