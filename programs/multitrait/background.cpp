#include "multitrait/background.h"

#include <algorithm>
#include <cmath>

#include "base/text.h"
#include "frame/scan_messages.h"
#include "genetics/stepwise_file.h"
#include "genetics/window.h"

namespace vintara {
namespace {

// From P(QQ) - P(qq) to the expected number of Q alleles.
Array<double> allele_counts(Array<double> scores) {
    for (double& score : scores) score += 1.0;
    return scores;
}

// 1 for a heterozygote and 0 for a homozygote; at most one half for an uncertain genotype.
Array<double> dominance_scores(const GenotypeModel& model, const Sample& sample, int chrom,
                               int marker) {
    Array<double> scores;
    for (const Individual* individual : sample) {
        const double expected = expected_genotype_score(model, *individual, chrom, marker);
        const bool is_heterozygote = individual->markers[chrom][marker] == analysis_code::Qq;
        scores.push_back(is_heterozygote ? 1.0 : 1.0 - (1.0 + std::abs(expected)) * 0.5);
    }
    return scores;
}

// Dominance is scored at the marker that starts the node's interval; for a left flanking stretch,
// at the one that ends it.
Matrix<double> locus_scores(const GenotypeModel& model, const Sample& sample,
                            const MarkerNode& node, Array<double> expected_scores) {
    Matrix<double> scores;
    scores.push_back(allele_counts(std::move(expected_scores)));
    if (has_dominance(model.cross)) {
        scores.push_back(dominance_scores(model, sample, node.chrom, std::max(node.marker, 1)));
    }
    return scores;
}

std::string joint_analysis_of(const Array<int>& traits) {
    std::string whose = traits.size() == 1 ? "the trait" : "the traits";
    for (const int trait : traits) whose += formatted(" %d", trait);
    return whose;
}

void read_ranks_of_traits(ParamRecord& params, const Array<int>& traits, MarkerList& list) {
    clear_marker_ranks(list);
    // Rows that name no marker say more than a section that is not there, and that more than an
    // empty one.
    StepwiseRanks all;
    for (const int trait : traits) {
        const StepwiseRanks ranks = read_stepwise_ranks(params.srfile, params.srM, trait, list);
        all.rows += ranks.rows;
        all.count += ranks.count;
        if (ranks.source != StepwiseRanks::Source::section) all.source = ranks.source;
    }
    if (all.count == 0) {
        note_unranked_background(params.Model, joint_analysis_of(traits), params.srfile, all,
                                 params.srM);
        params.Model = analysis_model::interval_mapping;
    }
    const auto is_ranked = [](const MarkerNode& node) { return node.rank > 0; };
    params.nbp = static_cast<int>(std::ranges::count_if(list, is_ranked));
}

Background ranked_markers(const Study& study, const Sample& sample) {
    const GenotypeModel& model = study.genotypes;
    Background background;
    for (const MarkerNode& node : study.list) {
        if (node.rank == 0 || node.marker == left_flank) continue;
        const Array<double> expected = marker_scores(model, sample, node.chrom, node.marker);
        background.push_back(
            {node.chrom, node.position, locus_scores(model, sample, node, expected)});
    }
    return background;
}

// The QTL of all traits, each at its own place, also where several share an interval.
Background placed_qtls(QtlModel& estimates, const std::string& path, const Study& study,
                       const Sample& sample) {
    const GenotypeModel& model = study.genotypes;
    Background background;
    for (const BackgroundQtl& placed : place_background_qtls(estimates.qtls, path, study.list)) {
        const MarkerNode& node = *placed.interval;
        const Array<double> expected = qtl_scores(model, sample, node, placed.qtl);
        background.push_back(
            {node.chrom, placed.position, locus_scores(model, sample, node, expected), placed.qtl});
    }
    return background;
}

}  // namespace

Background load_background(ParamRecord& params, Study& study, const MultitraitWork& work) {
    if (params.Model == analysis_model::stepwise_ranks) {
        read_ranks_of_traits(params, work.traits, study.list);
        return ranked_markers(study, work.sample);
    }
    if (params.Model == analysis_model::estimated_qtl) {
        QtlModel estimates = load_qtl_model(params, params.estimation_file, params.traits);
        return placed_qtls(estimates, params.estimation_file, study, work.sample);
    }
    // The heads keep the number given, so that only the notice tells of the fallback.
    if (params.Model != analysis_model::interval_mapping) {
        note_model_fallback(params.Model, joint_analysis_of(work.traits),
                            "Pelloran has a background in models 6 and 7 only");
    }
    return {};
}

std::vector<const BackgroundLocus*> choose_background(const Background& background,
                                                      const Window& window) {
    std::vector<const BackgroundLocus*> chosen;
    for (const BackgroundLocus& locus : background) {
        if (is_outside(window, locus.chrom, locus.position)) chosen.push_back(&locus);
    }
    return chosen;
}

}  // namespace vintara
