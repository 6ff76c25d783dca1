/*
 * Lists a map's markers in map order and matches names against them. Index and lookup put names
 * through the same function, so that both sides compare in the same form. The places are
 * chromosome and marker numbers counted from 1.
 */
#include "dataset/markers.h"

#include "base/notice.h"
#include "base/text.h"
#include "dataset/data_set.h"

namespace vintara {
namespace {

// The lookup stops at the first match looser than the one asked for, so these must stand in the
// order of the enum.
constexpr NameMatch all_matches[] = {NameMatch::exact, NameMatch::any_case, NameMatch::first_eight};

}  // namespace

std::string compared_form(std::string_view name, NameMatch match) {
    if (match == NameMatch::exact) return std::string(name);
    return lowercase_string(match == NameMatch::first_eight ? name.substr(0, compared_start_length)
                                                            : name);
}

std::vector<MarkerPlace> marker_places(const GeneticMap& map) {
    std::vector<MarkerPlace> places;
    for (int c = 1; c <= map.nchrom; ++c) {
        for (int m = 1; m <= map.chrom_markers[c]; ++m) places.push_back({c, m});
    }
    return places;
}

MarkerIndex index_markers(const GeneticMap& map) {
    MarkerIndex index;
    for (const MarkerPlace place : marker_places(map)) {
        const std::string& name = marker_name(map, place.chrom, place.marker);
        for (const NameMatch match : all_matches) {
            // A form already present keeps its place: D10Mit123 and D10Mit124 share one by their
            // first eight characters, and it leads to whichever stands first in the map.
            index.places[match].emplace(compared_form(name, match), place);
        }
    }
    return index;
}

std::optional<MarkerPlace> find_marker_by_name(const MarkerIndex& index, std::string_view name,
                                               NameMatch loosest) {
    for (const NameMatch match : all_matches) {
        if (match > loosest) break;
        // at() throws when the index has no table for this match, as when it was built from a map
        // without markers.
        const auto& places = index.places.at(match);
        const auto found = places.find(compared_form(name, match));
        if (found != places.end()) return found->second;
    }
    return std::nullopt;
}

void note_markers_without_row(const GeneticMap& map, const std::set<MarkerPlace>& given,
                              const std::string& file_name) {
    for (const MarkerPlace place : marker_places(map)) {
        if (given.contains(place)) continue;
        note_trouble(markers_without_row,
                     quote(marker_name(map, place.chrom, place.marker)) + " in " + file_name);
    }
}

void refuse_foreign_markers(const std::string& file_name) {
    refuse(file_name, "none of its markers is in the map");
}

}  // namespace vintara
