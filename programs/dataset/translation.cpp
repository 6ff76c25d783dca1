/*
 * Turns an input data set of one of several formats into the run's output format and keeps the map
 * file in step with it. The file's type is settled first, from its -filetype or its opening words,
 * and that type picks the reader. The type then travels with the data, because it also decides
 * which notices are given, whether the trait count is taken over, and what becomes of the map
 * file. The parameters must hold the cross and sample size of the data before they are validated,
 * and the output is written only after that.
 */
#include "dataset/translation.h"

#include "base/notice.h"
#include "base/text.h"
#include "dataset/data_set.h"
#include "dataset/flexible.h"
#include "dataset/letter_formats.h"
#include "frame/parameter_check.h"
#include "genetics/map_file.h"

namespace vintara {
namespace {

// For a file that does not name its kind: the first telling token decides.
FileType guess_file_type(InputFile file) {
    // The file is taken by value, so this search moves the position of a copy and the caller can
    // still read from where it stood.
    if (peek_token(file) == "data") return FileType::mapmaker_raw;
    while (const auto token = read_token(file)) {
        // Only the start of the word is compared, so -n50 decides as well as a lone -n. With -n50
        // before -Cross the file is a standard data set, and with the two the other way round a
        // flexible one.
        if (token->starts_with("-n")) return FileType::data_set;
        if (token->starts_with("-C")) return FileType::flexible_data_set;
        if (*token == "mapmaker") return FileType::mapmaker_raw;
    }
    return FileType::unknown;
}

// By its -filetype, or else by a guess.
FileType kind_of_file(InputFile& file) {
    const FileType named = detect_file_type(file);
    return named == FileType::unknown ? guess_file_type(file) : named;
}

FileType type_of_input(InputFile& file) {
    require_nonblank_text(file);
    return kind_of_file(file);
}

bool is_plabqtl(FileType type) {
    return type == FileType::plabqtl_by_individual || type == FileType::plabqtl_by_marker;
}

// Without a cross line the cross is unknown, and the parameter check makes it B1.
DataSet read_standard_data_set(InputFile& file, const GeneticMap& map) {
    const DataSetSize size = read_sample_size_and_traits(file);
    DataSet data;
    // The unknown cross is kept in the data, not replaced here, because note_cross_not_named tests
    // for it to tell the user of the default.
    data.cross = read_cross_type(file).value_or(CrossType{.cross = CrossCode::unknown});
    data.map = map;
    // The reader works on the data set's own copy of the map. The caller's map stays as it was,
    // and translate later takes the number of traits from this copy.
    data.individuals = read_data_set(file, size, data.map);
    return data;
}

DataSet read_by_type(InputFile& file, FileType type, const std::optional<GeneticMap>& map,
                     const ParamRecord& params) {
    // These two formats come before the test for a map, since they can be read without a map file.
    if (is_plabqtl(type)) return read_plabqtl_data(file);
    if (type == FileType::mapmaker_raw) return read_mapmaker_raw(file, map, params);
    if (type != FileType::data_set && type != FileType::flexible_data_set) {
        if (type != FileType::unknown) {
            refuse(file.name,
                   "is not a standard, flexible, MAPMAKER or PLABQTL data set: its -filetype "
                   "names another kind of file");
        }
        refuse_mapmaker_data_out_of_place(file);
        refuse(file.name,
               "is not a standard, flexible, MAPMAKER or PLABQTL data set: without a -filetype "
               "in its first lines, a file that begins with \"data\" is MAPMAKER data, and "
               "otherwise a standard data set where a word -n... comes before any -C..., or a "
               "flexible one where -C... comes first; a PLABQTL file needs -filetype "
               "plabqtl0.qdt or plabqtl1.qdt in its title");
    }
    // Only standard and flexible files get this far. The refusal does not return, so both readers
    // below may dereference the map.
    if (!map) refuse(params.map, "does not exist, and %s needs a map", file.name.c_str());
    if (type == FileType::data_set) return read_standard_data_set(file, *map);
    return read_flexible_data_set(file, *map, params, params.nn);
}

struct Input {
    FileType type = FileType::unknown;
    DataSet data;
};

Input read_input(const ParamRecord& params, const std::optional<GeneticMap>& map) {
    const std::string trouble =
        formatted("\n\nBailing out, because filetype of ...%s... can't be determined.\n\n ",
                  params.iinfile.c_str());
    return log_on_failure(params, trouble, [&] {
        InputFile file = open_input(params.iinfile);
        const FileType type = type_of_input(file);
        return Input{type, read_by_type(file, type, map, params)};
    });
}

// A flexible file takes the run's cross, and a standard one that of an unknown cross.
void note_cross_not_named(const Run& run, FileType type, const DataSet& data) {
    constexpr const char* trouble = "data sets that name no cross";
    const std::string& file = run.params.iinfile;
    // The notice depends on takes_cross and not on the cross itself, which by now holds the run's
    // cross and looks like one that the file had named.
    if (type == FileType::flexible_data_set && data.takes_cross) {
        note_trouble(trouble, formatted("%s, read as %s %s", file.c_str(),
                                        cross_name_as_given(data.cross).c_str(),
                                        source_of_option(run, "-c").c_str()));
    }
    if (type == FileType::data_set && data.cross.cross == CrossCode::unknown) {
        note_trouble(trouble, file + ", read as B1 by default");
    }
}

// The standard data set is what every analysis reads, and the stem's is the default output: a
// translation into another format must not take its place, whatever named the output.
void refuse_replacing_data_set(const ParamRecord& params) {
    // Output in the standard format may replace a standard data set, as the analyses can still
    // read the result.
    if (params.gout == static_cast<int>(OutputFormat::standard)) return;
    const std::string name = leading_dash_as_standard_output(params.ifile);
    if (name == standard_output_name || !file_exists(name)) return;
    InputFile file = open_input(name);
    // A file of another kind may be replaced. The type is found without the blank-text check of
    // type_of_input, so an empty old file is not refused there.
    if (kind_of_file(file) != FileType::data_set) return;
    refuse(name,
           "holds a standard data set, which the analyses read, and this translation would replace "
           "it with another format (-g %d): give the output file another name with -o",
           params.gout);
}

// The map of a PLABQTL file takes the place of the map file.
void note_other_map_replaced(const std::string& name, std::optional<GeneticMap> old_map,
                             bool old_map_lacks_names, const GeneticMap& map) {
    if (!old_map) return;
    // translate has already given the old map default names. They are taken out again so that the
    // comparison is with what the map file really held, and made-up names do not count as a
    // difference.
    if (old_map_lacks_names) old_map->marker_names = {};
    if (shows_same_map(*old_map, map)) return;
    note_trouble("map files that held another map, replaced by that of the PLABQTL file", name);
}

// A file that states no cross or sample size takes those of the run.
void note_unused_simulation_settings(const Run& run, const DataSet& data) {
    std::vector<const char*> keys;
    if (!data.takes_cross) keys.push_back("-c");
    if (!data.takes_sample_size) keys.push_back("-n");
    // These three are added for any input, whereas -c and -n are left out when the data took them
    // from the run. A flexible file that takes only its cross from the run thus gives -n, -q, -H
    // and -E.
    for (const char* const key : {"-q", "-H", "-E"}) keys.push_back(key);
    note_simulation_settings(run, keys);
}

}  // namespace

void translate(ParamRecord& params, Outputs& outputs) {
    // This stands first, so that a refused translation has not yet written anything.
    refuse_replacing_data_set(params);
    std::optional<GeneticMap> map;
    if (file_exists(params.map)) map = read_genetic_map(params.map);
    // This must be noted before the next line fills in default names, after which a map without
    // names can't be told from one with them.
    const bool map_lacks_names = map && map->marker_names.empty();
    if (map) make_default_marker_names(*map);

    auto [type, data] = read_input(params, map);
    note_cross_not_named(outputs.run, type, data);
    note_unused_simulation_settings(outputs.run, data);
    make_default_names(data.map);
    set_cross(params, data.cross);
    params.nn = data.individuals.size();
    // For flexible and MAPMAKER input the trait count of the parameters stays as it was.
    if (type == FileType::data_set || is_plabqtl(type)) params.traits = data.map.ntraits;
    // The map made up for a MAPMAKER file says nothing about the genome.
    validate_parameters(params, map || is_plabqtl(type) ? &data.map : nullptr, CheckType::data_set);

    // A map file that already has names is left untouched unless the input is PLABQTL, as no
    // branch below then applies.
    if (is_plabqtl(type)) {
        note_other_map_replaced(params.map, std::move(map), map_lacks_names, data.map);
        replace_map_file(outputs, data.map, HeaderUse::with);
    } else if (!map) {
        note_trouble(
            "made-up maps, of one chromosome with no real positions, for data without a "
            "map file",
            "written to " + params.map);
        replace_map_file(outputs, data.map, HeaderUse::without);
    } else if (map_lacks_names) {
        append_names_to_map_file(outputs, data.map);
    }
    write_individuals(outputs, data.map, data.individuals);
}

}  // namespace vintara
