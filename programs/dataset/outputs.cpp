/*
 * Sends a data set to the writer of the chosen format and, at times, a map to a file of its own.
 * Outputs carries both files from call to call, and an empty optional means that the file has not
 * been opened yet. close_outputs must come last, as it finishes both.
 */
#include "dataset/outputs.h"

#include "dataset/exports.h"
#include "dataset/flexible.h"
#include "dataset/letter_formats.h"
#include "dataset/rows.h"
#include "genetics/map_file.h"

namespace vintara {
namespace {

bool has_header(OutputFormat format) {
    using enum OutputFormat;
    return format == standard || format == flexible || format == r_script;
}

// The kinds of file are numbered in the order of the formats.
FileType file_type_of_format(int gout) {
    return static_cast<FileType>(static_cast<int>(FileType::data_set) + gout);
}

// The header is written only when the file is opened here, so later calls append behind a single
// header.
OutputFile& data_set_after_header(Outputs& outputs) {
    if (!outputs.data_set) {
        const Run& run = outputs.run;
        write_output_header(run.origin, file_type_of_format(run.params.gout),
                            start_data_set_anew(outputs));
    }
    return *outputs.data_set;
}

}  // namespace

// emplace destroys the file held before, so a reference from an earlier call no longer holds.
OutputFile& start_data_set_anew(Outputs& outputs) {
    return outputs.data_set.emplace(
        create_output(leading_dash_as_standard_output(outputs.run.params.ifile)));
}

void write_individuals(Outputs& outputs, const GeneticMap& map, const Individuals& individuals,
                       MarkerCoding coding) {
    const ParamRecord& params = outputs.run.params;
    const auto format = static_cast<OutputFormat>(params.gout);
    OutputFile& file =
        has_header(format) ? data_set_after_header(outputs) : start_data_set_anew(outputs);
    note_traits_cut_short(map, individuals,
                          format == OutputFormat::standard ? standard_decimals : other_decimals);
    // A gout outside 0 to 6 matches no case and nothing would be written, hence the check required
    // beforehand.
    switch (format) {
        using enum OutputFormat;
        // Only this writer takes the coding; the other formats ignore it.
        case standard: return write_data_set(params, map, individuals, file, coding);
        case flexible: return write_flexible_data_set(params, map, individuals, file);
        case mapmaker: return write_mapmaker_raw(params, map, individuals, file);
        case r_script: return write_r_script(map, individuals, file);
        case sas_program: return write_sas_program(params.stem, map, individuals, file);
        case plabqtl_by_individual:
            return write_plabqtl_by_individual(params, map, individuals, file);
        case plabqtl_by_marker: return write_plabqtl_by_marker(params, map, individuals, file);
    }
}

// The old text is read before the output of the same name is created, then copied ahead of the
// names.
void append_names_to_map_file(Outputs& outputs, const GeneticMap& map) {
    const InputFile old = open_input(outputs.run.params.map);
    OutputFile& file = outputs.map.emplace(create_output(old.name));
    write_text(file, old.text);
    write_marker_and_chromosome_names(map, file);
}

void replace_map_file(Outputs& outputs, const GeneticMap& map, HeaderUse header) {
    const Run& run = outputs.run;
    OutputFile& file =
        outputs.map.emplace(create_output(leading_dash_as_standard_output(run.params.map)));
    if (header == HeaderUse::with) write_output_header(run.origin, FileType::map, file);
    write_genetic_map(map, file);
}

void close_outputs(Outputs& outputs) {
    // If no data were written, this opens the file and puts in the header, even for a format that
    // otherwise has none.
    OutputFile& data_set = data_set_after_header(outputs);
    // A full disk must show before either file is replaced.
    if (outputs.map) flush_file(*outputs.map);
    close_file(data_set);
    if (outputs.map) close_file(*outputs.map);
}

}  // namespace vintara
