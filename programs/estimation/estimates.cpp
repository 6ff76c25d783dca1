/*
 * Turns the peaks of the interval mapping scans into a QTL model and writes it twice, as a report
 * and as a model block. Peaks are gathered node by node, and those that can't be placed on the map
 * are dropped before they count. The same records serve both layouts, but hold positions in cM for
 * the report and are converted in place for the block, so the report must come first.
 */
#include "estimation/estimates.h"

#include <algorithm>
#include <cmath>

#include "estimation/options.h"
#include "frame/run.h"
#include "genetics/map_function.h"
#include "genetics/model_file.h"

namespace vintara {
namespace {

bool is_on_map(const ParamRecord& params, const MarkerList& list, const QtlRecord& peak) {
    // Both tests matter later: qtl_positions_to_fractions dereferences the interval node without a
    // check and calculates with r_left.
    if (find_interval_node(list, peak.chrom, peak.marker) && std::isfinite(peak.r_left)) {
        return true;
    }
    log_text(params, formatted("\n%s: the peak at chromosome %d, marker %d is passed over, as it "
                               "is not on the map\n",
                               params.emfile.c_str(), peak.chrom, peak.marker));
    return false;
}

// With positions in cM, and statistics in the unit shown.
QtlModel collect_peaks(ParamRecord& params, const Inputs& inputs, const MarkerList& list,
                       double threshold) {
    QtlModel model = alloc_qtl_records(ivector(1, inputs.map.ntraits));
    for (const emnode& node : inputs.nodes) {
        // The change stays in the parameters after this function, so later nodes and the caller
        // see the full hypothesis too.
        if (node.has_two_effects) params.hypothesis = full_hypothesis_code(params.hypothesis);
        for (QtlRecord& peak : emnode_QTLs(node, params.hypothesis, threshold)) {
            if (!is_on_map(params, list, peak)) continue;
            // The threshold is a likelihood ratio, so the peaks are picked before their statistic
            // is converted. LRmax therefore holds the shown unit, LOD or LR.
            peak.r_right = in_shown_unit(params, peak.r_right);
            params.LRmax = std::max(params.LRmax, peak.r_right);
            ++model.qtl_per_trait[peak.trait];
            model.qtls.push_back(peak);
        }
    }
    return model;
}

void show_counts(const ParamRecord& params, const QtlModel& model) {
    show_progress(params, "\n\nSignificance level for %s is %f",
                  params.lodflag == 1 ? "LOD score" : "LR statistic", params.siglevel);
    for (int t = 1; t <= model.qtl_per_trait.last(); ++t) {
        show_progress(params, "\nNumber of QTLs for Trait %d: %d", t, model.qtl_per_trait[t]);
    }
    show_progress(params, "\n");
}

void qtl_positions_to_fractions(const MarkerList& list, QtlModel& model) {
    for (QtlRecord& qtl : model.qtls) {
        const MarkerNode& node = *find_interval_node(list, qtl.chrom, qtl.marker);
        // r_left is in cM from the start of the chromosome and the node's position in Morgans. A
        // QTL at 35 cM behind a marker at 0.30 gives 0.35 - 0.30 = 0.05 Morgans past the marker.
        set_qtl_position(qtl, node, qtl.r_left / centimorgans_per_morgan - node.position);
    }
}

}  // namespace

std::vector<int> traits_with_qtl(const QtlModel& model) {
    std::vector<int> traits;
    // Traits count from 1, as do the indices of qtl_per_trait. Counts of 0, 2 and 1 give traits 2
    // and 3.
    for (int t = 1; t <= model.qtl_per_trait.last(); ++t) {
        if (model.qtl_per_trait[t] > 0) traits.push_back(t);
    }
    return traits;
}

QtlModel write_estimates(ParamRecord& params, const Inputs& inputs, double threshold,
                         OutputFile& results) {
    const MarkerList list = build_marker_list(inputs.map);
    QtlModel model = collect_peaks(params, inputs, list, threshold);
    show_counts(params, model);
    write_qtl_model(model, inputs.map.trait_names,
                    params.lodflag == 1 ? ModelLayout::lod_estimates : ModelLayout::lr_estimates,
                    results);
    qtl_positions_to_fractions(list, model);
    write_qtl_model(model, inputs.map.trait_names, ModelLayout::model_block, results);
    return model;
}

}  // namespace vintara
