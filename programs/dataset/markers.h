// The markers of a map in their order, and by their names.
#pragma once

#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "genetics/individual.h"

namespace vintara {

struct MarkerPlace {
    int chrom = 0;
    int marker = 0;

    auto operator<=>(const MarkerPlace&) const = default;
};

std::vector<MarkerPlace> marker_places(const GeneticMap& map);

// IndividualType is Individual or const Individual.
template <typename IndividualType>
auto& genotype_at(IndividualType& individual, MarkerPlace place) {
    return individual.markers[place.chrom][place.marker];
}

// From the closest match to the loosest.
enum class NameMatch {
    exact,
    any_case,
    first_eight,  // characters, in any case
};

// How many characters of a name a match by its first characters compares.
inline constexpr std::size_t compared_start_length = 8;

// The form of a name that the kind of match compares: "d10mit12" of "D10Mit123" by its first eight.
std::string compared_form(std::string_view name, NameMatch match);

// For each kind of match, the first marker with each name.
struct MarkerIndex {
    std::unordered_map<NameMatch, std::unordered_map<std::string, MarkerPlace>> places;
};

// The map must have marker names.
MarkerIndex index_markers(const GeneticMap& map);

// Tries the kinds of match in turn, up to `loosest`.
std::optional<MarkerPlace> find_marker_by_name(const MarkerIndex& index, std::string_view name,
                                               NameMatch loosest);

// `given` are the markers for which the file has genotypes.
void note_markers_without_row(const GeneticMap& map, const std::set<MarkerPlace>& given,
                              const std::string& file_name);

// For a data file that has nothing in common with the map.
[[noreturn]] void refuse_foreign_markers(const std::string& file_name);

}  // namespace vintara
