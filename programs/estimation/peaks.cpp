/*
 * Finds the peaks of a likelihood-ratio curve and turns them into QTL records. The hypothesis
 * first selects the columns of a row, which then serve both the search for peaks and the estimates
 * taken at them.
 */
#include "estimation/peaks.h"

#include "genetics/map_function.h"

namespace vintara {
namespace {

// Here r_left holds the position in cM and r_right the test statistic, so these records do not
// suit code that compares the two as distances to markers.
QtlRecord estimate_at(const ResultRow& row, const ResultColumns& columns, int trait) {
    return {.chrom = row.site.chrom,
            .marker = row.site.marker,
            .r_left = centimorgans_per_morgan * row.site.position,
            .r_right = row.stats[columns.lr],
            .additive = row.stats[columns.additive],
            .dominance = row.stats[columns.dominance],
            .trait = trait,
            .r2 = row.stats[columns.r2],
            .tr2 = row.stats[columns.tr2],
            .s = row.stats[columns.normality]};
}

}  // namespace

int full_hypothesis_code(int hypothesis) {
    switch (hypothesis) {
        case two_effects::h0_h3: return hypothesis_code::h3_h0;
        case two_effects::h1_h3: return hypothesis_code::h3_h1;
        case two_effects::h2_h3: return hypothesis_code::h3_h2;
        default: return hypothesis;
    }
}

// The braces fill ResultColumns by position, so their order must follow its fields. The hypothesis
// has no influence on one-effect rows, and an unknown code on two-effect rows gets the test of H3
// against H0.
ResultColumns select_result_columns(bool has_two_effects, int hypothesis) {
    if (!has_two_effects) {
        using namespace one_effect;
        return {h0_h1, r2, tr2, normality, h1_a, no_dominance};
    }
    // The test of one effect beside the other goes with the fit of the tested effect alone.
    using namespace two_effects;
    switch (full_hypothesis_code(hypothesis)) {
        case hypothesis_code::h3_h1: return {h1_h3, h2_r2, h2_tr2, h2_normality, h3_a, h3_d};
        case hypothesis_code::h3_h2: return {h2_h3, h1_r2, h1_tr2, h1_normality, h3_a, h3_d};
        default: return {h0_h3, h3_r2, h3_tr2, h3_normality, h3_a, h3_d};
    }
}

std::vector<QtlRecord> emnode_QTLs(const emnode& node, int hypothesis, double threshold) {
    const ResultColumns columns = select_result_columns(node.has_two_effects, hypothesis);
    const auto lr_at = [&](std::size_t k) { return node.rows[k].stats[columns.lr]; };
    std::vector<QtlRecord> peaks;
    // Stays true along a level stretch, so a top is reported once, at its last row. With ratios 5,
    // 12, 12, 8, 9 and a threshold of 10, the third row is a peak; the last also ends a rise, but
    // 9 is too low. A level stretch within a descent gives none.
    bool is_rising = true;
    for (std::size_t k = 0; k < node.rows.size(); ++k) {
        if (k > 0 && lr_at(k) > lr_at(k - 1)) is_rising = true;
        const bool falls_or_ends = k + 1 == node.rows.size() || lr_at(k + 1) < lr_at(k);
        if (!is_rising || !falls_or_ends) continue;
        is_rising = false;
        if (lr_at(k) > threshold) peaks.push_back(estimate_at(node.rows[k], columns, node.trait));
    }
    return peaks;
}

}  // namespace vintara
