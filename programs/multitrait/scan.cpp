/*
 * Walks the chosen chromosomes interval by interval and writes one row of results for each test
 * position. A null model is fitted once for each interval, against the background loci chosen for
 * a window around it, and every position within the interval is then tested against that one
 * model. Trouble in either kind of fit is reported, and the code here then carries on with what
 * the fit returned.
 */
#include "multitrait/scan.h"

#include "base/console.h"
#include "frame/scan_messages.h"
#include "genetics/window.h"
#include "genotype/test_positions.h"

namespace vintara {
namespace {

// Trouble of a kind without a message of its own still reaches the general report at the end.
void report_trouble(const Run& run, Trouble trouble) {
    if (trouble == Trouble::none) return;
    if (trouble == Trouble::zero_variance) {
        show_progress(run.params,
                      "\nBailing out of ECM algorithm doing single trait Likelihood...");
    } else if (trouble == Trouble::singular_covariance) {
        show_progress(run.params, "Residual covariance is sigular");
        // An automatic run goes straight on, since the pause would wait for somebody to press
        // return.
        if (!run.is_automatic) pause_for_return();
    }
    if (shows_progress(run.params)) report_failed_fit();
}

NullModel fit_background(const Run& run, const MultitraitWork& work, const Background& background,
                         const MarkerNode& node) {
    // The window depends on the interval, so the loci, and with them the null model, can differ
    // from one interval to the next.
    const auto loci = choose_background(background, window_around(node, run.params.window));
    for (const BackgroundLocus* locus : loci) {
        if (locus->qtl && run.params.Verbosity == verbosity::detail) {
            show_background_qtl(*locus->qtl);
        }
    }
    NullModel null = fit_null_model(work, loci);
    note_dependent_columns("the traits", node, null.design);
    report_trouble(run, null.trouble);
    return null;
}

void scan_positions(const Run& run, const Study& study, const Sample& sample, const NullModel& null,
                    const MarkerNode& node, MultitraitFiles& files) {
    const ParamRecord& params = run.params;
    ClassPriors priors;
    // The walk and the callback share `priors`: the tests read it by reference at each offset, so
    // they must run inside the walk and not after it.
    walk_test_positions(study.genotypes, sample, node, params.walk, priors, [&](double offset) {
        const PositionResults results = test_hypotheses(null, priors, params, params.hypothesis);
        for (const Trouble trouble : results.troubles) report_trouble(run, trouble);
        note_failed_fits(node, offset, results.failed_fits);
        // The offset counts from the node, so a node at 0.30 Morgans and an offset of 0.02 give a
        // row at 0.32.
        write_multitrait_row(files, study.map, node, node.position + offset, results.rows);
    });
}

}  // namespace

void scan_intervals(const Run& run, const Study& study, const MultitraitWork& work,
                    const Background& background, MultitraitFiles& files) {
    show_progress(run.params, "\nThe Current Mapping Interval is \nchromosome after marker ");
    for (const MarkerNode& node : find_chromosome_range(study.list, run.params.wchrom)) {
        // A node without length has no interval behind it, so it gets neither a null model nor
        // rows.
        if (node.length <= 0.0) continue;
        show_progress(run.params, "\n %5d          %5d", node.chrom, node.marker);
        const NullModel null = fit_background(run, work, background, node);
        scan_positions(run, study, work.sample, null, node, files);
    }
    show_progress(run.params, "\n");
}

}  // namespace vintara
