/*
 * Walks the intervals of the scanned chromosomes and fits the QTL model at each test position.
 * extract_analysed_trait supplies the individuals and their values; walk_test_sites carries one
 * work record through the intervals, fits the null model into it and lets walk_interval append a
 * row per position. test_sites lists the same positions without fitting, so that rows can be
 * matched with those of a file. log_oversized_designs looks over the same intervals for designs
 * too large for the sample.
 */
#include "interval/scan.h"

#include <cmath>
#include <optional>

#include "frame/run.h"
#include "frame/scan_messages.h"
#include "genetics/traits.h"
#include "genotype/test_positions.h"
#include "interval/site_statistics.h"

namespace vintara {
namespace {

std::span<const MarkerNode> scanned_nodes(const Scan& scan) {
    return find_chromosome_range(scan.study.list, scan.params.wchrom);
}

TestSite site_at(const MarkerNode& node, double offset) {
    return {node.chrom, node.marker, node.position + offset};
}

// In a scan of the whole genome, a chromosome with markers 1 to 3 whose last node has no length
// shows as "1.2.3". The closing number, without a dot, comes from the next chromosome's first
// node, or from the end of walk_test_sites.
void show_node(const Scan& scan, const MarkerNode& node) {
    const MarkerNode* const previous = &node == &scan.study.list.front() ? nullptr : &node - 1;
    if (!previous || previous->chrom != node.chrom) {
        if (previous) show_progress(scan.params, "%d", previous->marker);
        show_progress(scan.params, "\nChromosome %d, Marker ", node.chrom);
    }
    if (node.length > 0.0) show_progress(scan.params, "%d.", node.marker);
}

void show_cofactors(const Scan& scan, const Cofactors& cofactors) {
    if (scan.params.Verbosity != verbosity::detail || scan.background.qtls.empty()) return;
    for (const Cofactor& cofactor : cofactors) show_background_qtl(cofactor.qtl->qtl);
}

void show_failed_fits(const Scan& scan, int count) {
    for (int k = 0; k < count && shows_progress(scan.params); ++k) report_failed_fit();
}

// The work record holds the interval's null fit.
void walk_interval(const Scan& scan, const Sample& sample, const MarkerNode& node, Detail detail,
                   RegressionWork& work, std::vector<ResultRow>& rows) {
    // The callback gets only the offset. It shares the work record whose priors are handed to
    // walk_test_positions, so the fit uses them as they stand at the moment of the call.
    const auto test_site = [&](double offset) {
        SiteStatistics site = site_statistics(work, detail);
        show_failed_fits(scan, site.failed_fits);
        note_failed_fits(node, offset, site.failed_fits);
        // Goes last, as it moves the statistics out of `site`. The site is built by site_at, as in
        // test_sites, so that both give equal positions.
        rows.push_back({site_at(node, offset), std::move(site.stats)});
    };
    walk_test_positions(scan.study.genotypes, sample, node, scan.params.walk, work.priors,
                        test_site);
}

}  // namespace

TraitData extract_analysed_trait(const Scan& scan) {
    const int trait = scan.params.whichtrait;
    const Sample sample = analysed_individuals(scan.study.map, scan.study.individuals, trait);
    // Values are taken from the same sample, in its order: y[i] belongs to sample[i - 1], as y
    // counts from 1.
    return {sample, values_of_trait(sample, trait)};
}

// Callers pair this list with the rows of walk_test_sites by index, so the two must agree one for
// one. The walk skips nodes without length; test_offsets must therefore give no offset for them.
std::vector<TestSite> test_sites(const Scan& scan) {
    std::vector<TestSite> sites;
    for (const MarkerNode& node : scanned_nodes(scan)) {
        for (const double offset : test_offsets(node, scan.params.walk)) {
            sites.push_back(site_at(node, offset));
        }
    }
    return sites;
}

std::vector<ResultRow> walk_test_sites(const Scan& scan, const TraitData& data, Detail detail) {
    RegressionWork work = create_regression_work(scan.params, data.y);
    std::optional<Cofactors> fitted;  // neighbouring intervals mostly share their null model
    std::vector<ResultRow> rows;
    for (const MarkerNode& node : scanned_nodes(scan)) {
        show_node(scan, node);
        // Comes after show_node, so that such a node can still begin the line of its chromosome.
        if (node.length <= 0.0) continue;
        const Cofactors cofactors = choose_cofactors(scan.background, node);
        show_cofactors(scan, cofactors);
        // An empty `fitted` differs from every set of cofactors, even an empty one, so the first
        // interval always fits. Three intervals with cofactors {A, B}, {A, B} and {A} take two
        // null fits.
        if (cofactors != fitted) {
            fit_null_model(work, null_design(scan.study, data.sample, cofactors));
            fitted = cofactors;
        }
        // Done for every interval, also where the null fit is reused, because the notice is given
        // the node.
        note_dependent_columns(formatted("trait %d", scan.params.whichtrait), node, work.design);
        walk_interval(scan, data.sample, node, detail, work, rows);
    }
    show_progress(scan.params, "%d\n", scanned_nodes(scan).back().marker);
    return rows;
}

// Only a design of so many columns can have as many independent ones.
void log_oversized_designs(const Scan& scan, const TraitData& data, int sample_size) {
    const int base_columns = 1 + count_covariate_columns(scan.study.map);
    const auto count = std::ranges::count_if(scanned_nodes(scan), [&](const MarkerNode& node) {
        if (node.length <= 0.0) return false;
        const Cofactors cofactors = choose_cofactors(scan.background, node);
        // Spares the costly basis: with 4 base columns, 5 cofactors and 50 individuals, 9 is below
        // 50 and nothing is computed. The jackknife passes one individual fewer than the data
        // hold, while the design below is built from all of them.
        if (base_columns + std::ssize(cofactors) < sample_size) return false;
        const Basis basis = column_basis(null_design(scan.study, data.sample, cofactors));
        return basis.columns.size() >= sample_size;
    });
    if (count == 0) return;
    log_text(scan.params, formatted("\nTrait %d: in %td intervals the design has at least as many "
                                    "columns as the %d individuals; their rows are failed fits\n",
                                    scan.params.whichtrait, count, sample_size));
}

}  // namespace vintara
