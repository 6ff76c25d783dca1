// The one bridge between map distances and recombination fractions.
#pragma once

namespace vintara {

// Any other number acts as Haldane's function.
enum class MapFunction {
    haldane = 1,
    kosambi = 2,
    morgan = 3,
    fixed_form = 4,
    rao = 5,
    sturt = 6,
    felsenstein = 7,
    karlin = 8,
};

// Both come from the map file and hold for the whole run. The last four functions use the
// parameter.
extern MapFunction current_map_function;
extern double map_function_parameter;

constexpr bool uses_parameter(MapFunction function) {
    return function >= MapFunction::rao && function <= MapFunction::karlin;
}

enum class Conversion {
    centimorgans_to_fraction = -2,
    morgans_to_fraction = -1,
    none = 0,
    fraction_to_morgans = 1,
    fraction_to_centimorgans = 2,
};

inline constexpr double morgans_per_centimorgan = 0.01;
inline constexpr double centimorgans_per_morgan = 100.0;
inline constexpr double unlinked_fraction = 0.5;

// The two results of convert_map_distance that are no distance and no fraction.
inline constexpr double negative_input = -1.0;
inline constexpr double no_distance = -2.0;  // of a fraction of 0.5 or more

double convert_map_distance(double x, Conversion direction);

}  // namespace vintara
