#pragma once

#include "frame/params.h"
#include "genetics/genetic_map.h"

namespace vintara {

inline constexpr int max_fitted_qtl = 19;

// Two programs have an output format, each with a range of its own.
enum class CheckType { common, map_simulator, data_set };

// Replaces every parameter that is out of range by its default, tells the user so, and returns how
// many there were. With a map, which may be null, the record takes the map's dimensions.
int validate_parameters(ParamRecord& params, const GeneticMap* map,
                        CheckType type = CheckType::common);

// The scanning programs repair these two as soon as they are given. A window of 0 stands for the
// default one; where the model has a window, the record takes that value, so that the results show
// the window that was used.
void correct_background_options(ParamRecord& params, bool has_window);

}  // namespace vintara
