/*
 * Holds the records and interaction effects of a model and settles where its QTL lie on the marker
 * list. Records stand in ascending order of trait, which lets a trait's QTL be found by binary
 * search and handed out as a span. Places are worked out in Morgans from the left end of an
 * interval and converted to and from recombination fractions at the edges. Settling has to come
 * before qtl_offset is used on a model from a file, because it refuses fractions that have no
 * distance.
 */
#include "genetics/qtl_model.h"

#include <algorithm>
#include <limits>

#include "base/notice.h"
#include "base/text.h"
#include "genetics/map_function.h"

namespace vintara {
namespace {

// EpistasisType is Epistasis or const Epistasis.
template <typename EpistasisType>
auto& effect_cell(EpistasisType& epistasis, int j, int l, Interaction type) {
    // Brings the pair into the order j < l, so both ways of naming an interaction reach one cell:
    // (3, 1, AD) becomes (1, 3, DA) and both mean epi_ad_da[1][3], while (1, 3, AD) is [3][1].
    if (j > l) {
        std::swap(j, l);
        type = mirrored(type);
    }
    switch (type) {
        case Interaction::AA: return epistasis.epi_aa_dd[l][j];
        case Interaction::AD: return epistasis.epi_ad_da[l][j];
        case Interaction::DA: return epistasis.epi_ad_da[j][l];
        default: return epistasis.epi_aa_dd[j][l];
    }
}

// Relies on the records being sorted by trait. A trait without QTL gives an empty span.
template <typename Records>
auto records_of_trait(Records& qtls, int trait) {
    return std::span(std::ranges::lower_bound(qtls, trait, {}, &QtlRecord::trait),
                     std::ranges::upper_bound(qtls, trait, {}, &QtlRecord::trait));
}

// Model files give fractions to four decimals, and maps their distances to about as many; a
// fraction may lie this far from the one that the place of its QTL gives.
constexpr double written_rounding = 1e-4;

// Morgans over which a fraction reaches: none below 0, and no end where it stands for no distance.
double reach(double fraction) {
    if (fraction <= 0.0) return 0.0;
    // Tested before the conversion, which answers a fraction of 0.5 or more with no_distance,
    // -2.0, and that would enter the sums as a length.
    if (!has_distance(fraction)) return std::numeric_limits<double>::infinity();
    return convert_map_distance(fraction, Conversion::fraction_to_morgans);
}

std::string subject_of(const QtlRecord& qtl, const std::string& path) {
    return qtl.line > 0 ? formatted("%s, line %d", path.c_str(), qtl.line) : path;
}

// Whether some place in the interval lies within rounding of both fractions. Only an interval
// between two markers has both: in a flanking stretch the other end is the chromosome's, to which
// a model may give any fraction, and 0.5 as a rule.
bool fits_both_fractions(const QtlRecord& qtl, const MarkerNode& node) {
    // Each fraction, widened by the rounding, allows a range of offsets, and the two ranges must
    // overlap. Where fractions equal Morgans, 0.05 and 0.15 in an interval of 0.20 give 0.0499 to
    // 0.0501 and fit; 0.05 and 0.10 give a lowest of 0.0999 above a highest of 0.0501 and do not.
    const double lowest = std::max(reach(qtl.r_left - written_rounding),
                                   node.length - reach(qtl.r_right + written_rounding));
    const double highest =
        std::min({reach(qtl.r_left + written_rounding),
                  node.length - reach(qtl.r_right - written_rounding), node.length});
    return lowest <= highest;
}

// The stretch after the last marker fails here because the list has no node for a next marker.
bool is_between_markers(const QtlRecord& qtl, const MarkerList& list) {
    return qtl.marker != left_flank && find_interval_node(list, qtl.chrom, qtl.marker + 1);
}

}  // namespace

const char* interaction_name(Interaction type) {
    // Indexed by the enumerator's value, so the names must keep the order of Interaction.
    constexpr const char* names[] = {"AA", "AD", "DA", "DD"};
    return names[static_cast<int>(type)];
}

std::optional<Interaction> parse_interaction(std::string_view name) {
    for (const Interaction type : all_interactions) {
        // Only the beginning has to match, so "ADx" is read as AD.
        if (name.starts_with(interaction_name(type))) return type;
    }
    return std::nullopt;
}

Interaction mirrored(Interaction type) {
    if (type == Interaction::AD) return Interaction::DA;
    return type == Interaction::DA ? Interaction::AD : type;
}

QtlModel alloc_qtl_records(const Array<int>& qtl_per_trait) {
    // Appending trait by trait creates the order that qtls_of_trait searches: counts of 2, 0 and 1
    // give records of traits 1, 1 and 3. The matrices stay empty until an effect is set.
    QtlModel model{qtl_per_trait, {}, Array<Epistasis>(1, qtl_per_trait.size())};
    for (int t = 1; t <= qtl_per_trait.size(); ++t) {
        for (int j = 0; j < qtl_per_trait[t]; ++j) model.qtls.push_back({.trait = t});
    }
    return model;
}

std::span<QtlRecord> qtls_of_trait(QtlModel& model, int trait) {
    return records_of_trait(model.qtls, trait);
}

std::span<const QtlRecord> qtls_of_trait(const QtlModel& model, int trait) {
    return records_of_trait(model.qtls, trait);
}

double epistatic_effect(const QtlModel& model, int trait, int first, int second, Interaction type) {
    const Epistasis& epistasis = model.epistasis[trait];
    return epistasis.epi_aa_dd.empty() ? 0.0 : effect_cell(epistasis, first, second, type);
}

void set_epistatic_effect(QtlModel& model, int trait, int first, int second, Interaction type,
                          double effect) {
    Epistasis& epistasis = model.epistasis[trait];
    if (epistasis.epi_aa_dd.empty()) {
        const int k = model.qtl_per_trait[trait];
        // Both matrices are allocated together, so testing one of them for emptiness is enough
        // everywhere.
        epistasis = {alloc_double_matrix(1, k, 1, k), alloc_double_matrix(1, k, 1, k)};
    }
    effect_cell(epistasis, first, second, type) = effect;
}

double fraction_to_marker(const QtlRecord& qtl) {
    return qtl.marker == left_flank ? qtl.r_right : qtl.r_left;
}

double qtl_offset(const QtlRecord& qtl, const MarkerNode& node) {
    // In a left flanking stretch the distance runs back from the right end: 0.1 to the marker in a
    // stretch of 0.3 gives the offset 0.2.
    const double to_marker =
        convert_map_distance(fraction_to_marker(qtl), Conversion::fraction_to_morgans);
    return qtl.marker == left_flank ? node.length - to_marker : to_marker;
}

void set_qtl_position(QtlRecord& qtl, const MarkerNode& node, double offset) {
    // Both fractions come from this one held offset, so they agree with each other.
    offset = std::clamp(offset, 0.0, node.length);
    qtl.chrom = node.chrom;
    qtl.marker = node.marker;
    qtl.r_left = convert_map_distance(offset, Conversion::morgans_to_fraction);
    qtl.r_right = convert_map_distance(node.length - offset, Conversion::morgans_to_fraction);
}

void settle_qtl_position(QtlRecord& qtl, const MarkerList& list, const std::string& path) {
    const MarkerNode* const node = find_interval_node(list, qtl.chrom, qtl.marker);
    if (!node) {
        refuse(subject_of(qtl, path),
               "a QTL of trait %d lies in interval %d of chromosome %d, which the map lacks",
               qtl.trait, qtl.marker, qtl.chrom);
    }
    // Between two markers, a QTL given both fractions is placed and told of where they disagree;
    // elsewhere, or with the other left open, its one fraction must hold.
    const bool has_both = qtl.r_right >= 0.0 && is_between_markers(qtl, list);
    const double to_marker = fraction_to_marker(qtl);
    // Taking off the rounding first spares a QTL that lies at the far marker and was merely
    // rounded up. A fraction without a distance can count as beyond too, which is why that case is
    // refused first, with its own message.
    const bool is_beyond = reach(to_marker - written_rounding) > node->length;
    if (!has_distance(to_marker)) {
        refuse(subject_of(qtl, path),
               "the recombination fraction %g to its marker stands for no distance, so a QTL "
               "of trait %d on chromosome %d has no place",
               to_marker, qtl.trait, qtl.chrom);
    }
    if (is_beyond && !has_both) {
        refuse(subject_of(qtl, path),
               "the recombination fraction %g to its marker puts a QTL of trait %d outside its "
               "interval of %.2f cM on chromosome %d",
               to_marker, qtl.trait, centimorgans_per_morgan * node->length, qtl.chrom);
    }
    // A QTL beyond the interval never fits both fractions, so with both given it always goes on to
    // the correction below.
    if (!has_both || fits_both_fractions(qtl, *node)) return;
    // Told before the fractions are changed, so the message shows them as they were given.
    note_trouble(
        "QTL whose two recombination fractions fit no place in their interval, placed by "
        "the one to the left marker, at most at the right one",
        formatted("%s: %g and %g in %.2f cM", subject_of(qtl, path).c_str(), qtl.r_left,
                  qtl.r_right, centimorgans_per_morgan * node->length));
    // Where fractions equal Morgans, 0.25 and 0.05 in an interval of 0.20 give the offset 0.20,
    // and the fractions become 0.20 and 0. A left fraction that lies inside is kept as it was.
    const double offset = std::min(reach(qtl.r_left), node->length);
    if (is_beyond) qtl.r_left = convert_map_distance(offset, Conversion::morgans_to_fraction);
    qtl.r_right = convert_map_distance(node->length - offset, Conversion::morgans_to_fraction);
}

void settle_qtl_positions(std::span<QtlRecord> qtls, const MarkerList& list,
                          const std::string& path) {
    for (QtlRecord& qtl : qtls) settle_qtl_position(qtl, list, path);
}

std::vector<BackgroundQtl> place_background_qtls(std::span<QtlRecord> qtls, const std::string& path,
                                                 const MarkerList& list) {
    settle_qtl_positions(qtls, list, path);
    std::vector<BackgroundQtl> placed;
    for (const QtlRecord& qtl : qtls) {
        const MarkerNode* const node = find_interval_node(list, qtl.chrom, qtl.marker);
        // The record is copied after settling and so carries the corrected fractions. The node
        // pointer needs the list to outlive the result unchanged.
        if (node) placed.push_back({qtl, node, node->position + qtl_offset(qtl, *node)});
    }
    return placed;
}

}  // namespace vintara
