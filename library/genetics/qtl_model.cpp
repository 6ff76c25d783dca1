#include "genetics/qtl_model.h"

#include <algorithm>

#include "genetics/map_function.h"

namespace vintara {
namespace {

// EpistasisType is Epistasis or const Epistasis.
template <typename EpistasisType>
auto& effect_cell(EpistasisType& epistasis, int j, int l, Interaction type) {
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

template <typename Records>
auto records_of_trait(Records& qtls, int trait) {
    return std::span(std::ranges::lower_bound(qtls, trait, {}, &QtlRecord::trait),
                     std::ranges::upper_bound(qtls, trait, {}, &QtlRecord::trait));
}

}  // namespace

const char* interaction_name(Interaction type) {
    constexpr const char* names[] = {"AA", "AD", "DA", "DD"};
    return names[static_cast<int>(type)];
}

std::optional<Interaction> parse_interaction(std::string_view name) {
    for (const Interaction type : all_interactions) {
        if (name.starts_with(interaction_name(type))) return type;
    }
    return std::nullopt;
}

Interaction mirrored(Interaction type) {
    if (type == Interaction::AD) return Interaction::DA;
    return type == Interaction::DA ? Interaction::AD : type;
}

QtlModel alloc_qtl_records(const Array<int>& qtl_per_trait) {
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
        epistasis = {alloc_double_matrix(1, k, 1, k), alloc_double_matrix(1, k, 1, k)};
    }
    effect_cell(epistasis, first, second, type) = effect;
}

double fraction_to_marker(const QtlRecord& qtl) {
    return qtl.marker == left_flank ? qtl.r_right : qtl.r_left;
}

double qtl_offset(const QtlRecord& qtl, const MarkerNode& node) {
    const double to_marker =
        convert_map_distance(fraction_to_marker(qtl), Conversion::fraction_to_morgans);
    return qtl.marker == left_flank ? node.length - to_marker : to_marker;
}

void set_qtl_position(QtlRecord& qtl, const MarkerNode& node, double offset) {
    offset = std::clamp(offset, 0.0, node.length);
    qtl.chrom = node.chrom;
    qtl.marker = node.marker;
    qtl.r_left = convert_map_distance(offset, Conversion::morgans_to_fraction);
    qtl.r_right = convert_map_distance(node.length - offset, Conversion::morgans_to_fraction);
}

void require_qtls_on_map(const QtlModel& model, const MarkerList& list, const std::string& path) {
    for (const QtlRecord& qtl : model.qtls) {
        if (find_interval_node(list, qtl.chrom, qtl.marker)) continue;
        refuse(path, "a QTL of trait %d lies in interval %d of chromosome %d, which the map lacks",
               qtl.trait, qtl.marker, qtl.chrom);
    }
}

void place_qtl_on_markers(const QtlModel& model, int whichtrait, MarkerList& list) {
    for (int j = 1; j <= model.qtls.last(); ++j) {
        const QtlRecord& qtl = model.qtls[j];
        MarkerNode* const node = find_interval_node(list, qtl.chrom, qtl.marker);
        if (!node) continue;
        node->rank = qtl.trait == whichtrait ? j : -j;
        node->value1 = qtl.r_right;
        node->value2 = node->position + qtl_offset(qtl, *node);
    }
}

void place_background_qtls(const QtlModel& model, int whichtrait, const std::string& path,
                           MarkerList& list) {
    for (const QtlRecord& qtl : model.qtls) {
        if (has_distance(fraction_to_marker(qtl))) continue;
        refuse(path, "a QTL on chromosome %d is unlinked to its marker", qtl.chrom);
    }
    require_qtls_on_map(model, list, path);
    place_qtl_on_markers(model, whichtrait, list);
}

}  // namespace vintara
