/*
 * Builds the maps and data sets that tests share, and turns individuals into one line of text, so
 * that a whole data set can be compared in a single check.
 */
#include "dataset/fixtures.h"

#include <map>

#include "base/text.h"
#include "genetics/data_set_file.h"
#include "genetics/map_file.h"
#include "genetics/map_function.h"

namespace vintara::test {

GeneticMap map_of(const std::vector<std::string>& marker_names) {
    const auto count = static_cast<int>(marker_names.size());
    GeneticMap map = create_map_record({count});
    // Intervals lie between neighbours: 3 markers get intervals 1 and 2, a single marker none.
    for (int m = 1; m < count; ++m) {
        map.intervals[1][m] = convert_map_distance(10.0, Conversion::centimorgans_to_fraction);
    }
    recompute_map_statistics(map);
    make_default_marker_names(map);
    // The given names must come after the default ones, which would otherwise overwrite them.
    map.marker_names = Array<std::string>(marker_names);
    return map;
}

DataSet load_data_set(const std::string& name, const std::string& map_name) {
    DataSet data;
    data.map = read_genetic_map(map_name);
    InputFile file = open_input(name);
    data.cross = read_cross_type(file).value();
    // The reads share one file position. The sample size and traits are an argument, so they are
    // read before the genotypes.
    data.individuals = read_data_set(file, read_sample_size_and_traits(file), data.map);
    return data;
}

std::string summary(const Individuals& individuals) {
    // Codes 1 and 2 both give H, so a summary cannot tell them apart; a code not listed gives a
    // dash.
    const std::map<int, char> letters{{3, 'A'}, {1, 'H'}, {2, 'H'}, {0, 'B'}, {12, 'D'}, {10, 'C'}};
    std::string text;
    for (const Individual& individual : individuals) {
        if (!text.empty()) text += " | ";
        for (const Array<int>& chromosome : individual.markers) {
            for (const int code : chromosome) {
                text += letters.contains(code) ? letters.at(code) : '-';
            }
        }
        for (const double y : individual.traits) text += has_value(y) ? formatted(" %g", y) : " .";
        for (const std::string& other : individual.other_traits) text.append(" ").append(other);
    }
    return text;
}

}  // namespace vintara::test
