#include "dataset/translation.h"

#include "dataset/data_set.h"
#include "frame/parameter_check.h"
#include "genetics/map_file.h"

namespace vintara {

void translate(ParamRecord& params, Outputs& outputs) {
    DataSet data;
    data.map = read_genetic_map(params.map);
    const bool has_marker_names = !data.map.marker_names.empty();
    InputFile file = open_input(params.iinfile);
    const DataSetSize size = read_sample_size_and_traits(file);
    params.nn = size.nn;
    params.traits = size.traits;
    set_cross(params, read_cross_type(file).value_or(CrossType{.cross = CrossCode::unknown}));
    data.individuals = read_data_set(file, size, data.map);
    make_default_names(data.map);
    validate_parameters(params, &data.map, CheckType::data_set);
    if (!has_marker_names) append_names_to_map_file(outputs, data.map);
    write_individuals(outputs, data.map, data.individuals);
}

}  // namespace vintara
