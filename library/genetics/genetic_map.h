// The linkage map, which also carries the names and numbers of the data set's traits.
#pragma once

#include <string>

#include "base/array.h"

namespace vintara {

struct GeneticMap {
    int nchrom = 0;
    Array<int> chrom_markers;  // [1..nchrom], markers on each chromosome
    int max_markers = 0;
    int total_markers = 0;

    // [c][j], j = 0..chrom_markers[c]: the recombination fraction from marker j to the next locus.
    // Column 0 and the last one are the flanking stretches, out to the chromosome's ends.
    Matrix<double> intervals;
    double tail = 0.0;  // cM; above 0, the marker list includes the left flanking stretches

    // Mean and standard deviation of the markers per chromosome and of their spacing in cM.
    int markers_per_chrom = 0;
    double vmark = 0.0;
    double dist = 0.0;
    double vdist = 0.0;

    int ntraits = 1;
    int nother = 0;           // other, that is categorical, traits
    Array<int> other_levels;  // [1..nother], see code_categorical_traits

    // Each list of names is complete or empty.
    Array<std::string> chrom_names;
    Array<std::string> marker_names;  // [1..total_markers]
    Matrix<int> marker_name_index;    // [c][m]: where marker_names holds that marker's name
    Array<std::string> trait_names;
    Array<std::string> other_names;

    Matrix<int> marker_type;  // [c][m], see classify_markers
};

// A map of those chromosomes, without names and with all fractions 0.
GeneticMap create_map_record(const Array<int>& chrom_markers);

// One value per marker: [1..nchrom][1..chrom_markers[c]].
template <typename T>
Matrix<T> marker_matrix(const GeneticMap& map, const T& value) {
    Matrix<T> matrix(1, map.nchrom);
    for (int c = 1; c <= map.nchrom; ++c) matrix[c] = Array<T>(1, map.chrom_markers[c], value);
    return matrix;
}

bool has_marker(const GeneticMap& map, int chrom, int marker);

// Whether a recombination fraction stands for a distance under the current map function.
bool has_distance(double fraction);

// Sets markers_per_chrom, vmark, dist and vdist from the counts and the intervals.
void recompute_map_statistics(GeneticMap& map);

// Trait names that are not exactly that many are dropped.
void set_trait_count(GeneticMap& map, int ntraits);

// The map must have marker names.
const std::string& marker_name(const GeneticMap& map, int chrom, int marker);
// Empty when the traits have no names.
std::string trait_name(const GeneticMap& map, int trait);

// Each fills only lists that are empty: c1m1..., t1... and o1...
void make_default_names(GeneticMap& map);  // all three
void make_default_marker_names(GeneticMap& map);
void make_default_trait_names(GeneticMap& map);
void make_default_other_trait_names(GeneticMap& map);

// prefix1, prefix2, ...
Array<std::string> numbered_names(const char* prefix, int count);

}  // namespace vintara
