/*
 * Builds linkage maps and derives spacing statistics and default names from them. A map starts
 * from the marker counts alone, with every fraction at 0. Once the intervals are filled or
 * changed, recompute_map_statistics has to run, since no other function here refreshes the
 * statistics. Marker names sit in one flat list across the chromosomes and are reached through
 * marker_name_index, so the list and the index must change together.
 */
#include "genetics/genetic_map.h"

#include <algorithm>
#include <cmath>
#include <numeric>
#include <vector>

#include "base/text.h"
#include "genetics/map_function.h"

namespace vintara {
namespace {

struct Spread {
    double mean = 0.0;
    double deviation = 0.0;
};

// The sample deviation, with n - 1 as divisor. No values give 0 and 0, and a single value gives
// deviation 0, which avoids a division by zero.
Spread spread_of(const std::vector<double>& values) {
    if (values.empty()) return {};
    const auto n = static_cast<double>(values.size());
    const double mean = std::accumulate(values.begin(), values.end(), 0.0) / n;
    double squares = 0.0;
    for (const double value : values) squares += (value - mean) * (value - mean);
    return {mean, values.size() < 2 ? 0.0 : std::sqrt(squares / (n - 1.0))};
}

// In cM, without the left flanking stretches and without intervals of length 0.
std::vector<double> marker_spacings(const GeneticMap& map) {
    std::vector<double> spacings;
    for (const Array<double>& fractions : map.intervals) {
        for (const double r : fractions.slice(1, fractions.last())) {
            // One infinite spacing would spoil both the mean and the deviation.
            if (r == 0.0 || !has_distance(r)) continue;
            spacings.push_back(convert_map_distance(r, Conversion::fraction_to_centimorgans));
        }
    }
    return spacings;
}

}  // namespace

GeneticMap create_map_record(const Array<int>& chrom_markers) {
    GeneticMap map{.nchrom = chrom_markers.size(), .chrom_markers = chrom_markers};
    for (const int count : chrom_markers) {
        map.max_markers = std::max(map.max_markers, count);
        map.total_markers += count;
        // Indexed from 0, so a chromosome with 3 markers gets 4 entries, the flanking stretches
        // included.
        map.intervals.push_back(dvector(0, count));
    }
    map.marker_type = marker_matrix(map, 0);
    return map;
}

bool has_marker(const GeneticMap& map, int chrom, int marker) {
    return map.chrom_markers.has_index(chrom) && marker >= 1 && marker <= map.chrom_markers[chrom];
}

// A map function such as Haldane's sends 0.5 to infinity, which the finiteness test turns away.
bool has_distance(double fraction) {
    const double distance = convert_map_distance(fraction, Conversion::fraction_to_morgans);
    return std::isfinite(distance) && distance >= 0.0;
}

void recompute_map_statistics(GeneticMap& map) {
    const Spread counts = spread_of({map.chrom_markers.begin(), map.chrom_markers.end()});
    // The cast drops the fraction: counts of 3 and 4 have mean 3.5, stored as 3, while vmark is
    // about 0.71.
    map.markers_per_chrom = static_cast<int>(counts.mean);
    map.vmark = counts.deviation;
    const Spread spacing = spread_of(marker_spacings(map));
    map.dist = spacing.mean;
    map.vdist = spacing.deviation;
}

void set_trait_count(GeneticMap& map, int ntraits) {
    map.ntraits = ntraits;
    if (map.trait_names.size() != ntraits) map.trait_names = {};
}

const std::string& marker_name(const GeneticMap& map, int chrom, int marker) {
    return map.marker_names[map.marker_name_index[chrom][marker]];
}

std::string trait_name(const GeneticMap& map, int trait) {
    return map.trait_names.empty() ? "" : map.trait_names[trait];
}

void make_default_names(GeneticMap& map) {
    make_default_marker_names(map);
    make_default_trait_names(map);
    make_default_other_trait_names(map);
}

void make_default_marker_names(GeneticMap& map) {
    if (!map.marker_names.empty()) return;
    map.marker_name_index = marker_matrix(map, 0);
    for (int c = 1; c <= map.nchrom; ++c) {
        for (int m = 1; m <= map.chrom_markers[c]; ++m) {
            map.marker_names.push_back(formatted("c%dm%d", c, m));
            // The running position in the flat list: with 2 markers on chromosome 1, c2m1 gets 3.
            map.marker_name_index[c][m] = map.marker_names.last();
        }
    }
}

void make_default_trait_names(GeneticMap& map) {
    if (map.trait_names.empty()) map.trait_names = numbered_names("t", map.ntraits);
}

void make_default_other_trait_names(GeneticMap& map) {
    if (map.other_names.empty()) map.other_names = numbered_names("o", map.nother);
}

Array<std::string> numbered_names(const char* prefix, int count) {
    Array<std::string> names = csvector(1, count);
    for (int i = 1; i <= count; ++i) names[i] = formatted("%s%d", prefix, i);
    return names;
}

}  // namespace vintara
