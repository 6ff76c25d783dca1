// The kinds of file, and the header by which a file tells its kind.
#pragma once

#include <string>
#include <string_view>

#include "base/input_file.h"
#include "base/output_file.h"

namespace vintara {

inline constexpr const char* version_line = "Vintara v. 2.08c, June 2003";

// Some kinds belong to companion programs outside this suite.
enum class FileType {
    no_file = -1,
    unknown = 0,
    log = 1,
    resource = 2,
    help = 3,
    map = 10,
    map_input = 11,
    mapmaker_map = 12,
    chromosome_plot = 13,
    model = 20,
    hand_written_qtls = 21,
    data_set = 30,
    flexible_data_set = 31,
    mapmaker_raw = 32,
    r_script = 33,
    sas_program = 34,
    plabqtl_by_individual = 35,
    plabqtl_by_marker = 36,
    sulvey_results = 40,
    single_marker_results = 50,
    stepwise_results = 51,
    interval_results = 60,
    experimentwise = 61,
    comparisonwise = 62,
    bootstrap_sums = 63,
    jackknife_sums = 64,
    multitrait_results = 65,
    estimation_results = 70,
    estimation_typeset = 71,
    estimation_hypertext = 72,
    bootstrap_summary = 73,
    jackknife_summary = 74,
    glimmet_plot = 80,
    plot_by_chromosome_and_trait = 81,
    dastrel_results = 90,
    dastrel_experimentwise = 91,
    dastrel_comparisonwise = 92,
    dastrel_bootstrap = 93,
    multiple_interval_results = 100,
    nubrow_results = 110,
};

// `unknown` for a name that is not in the table.
FileType file_type_code(std::string_view name);

// " -filetype ", the name of the kind, and a blank.
void write_file_type_name(FileType type, OutputFile& file);

// The kind that the first 100 lines of the file name. Shows no message for a missing file.
FileType detect_file_type(const std::string& path);
// The same for a file that is already open, which is left at its start.
FileType detect_file_type(InputFile& file);

// What a header says of the run that wrote the file.
struct Origin {
    std::string program;     // as it was invoked
    std::string start_time;  // ends with a newline
    long seed = 0;
};

// The header ends with a "#" and no newline.
void write_output_header(const Origin& origin, FileType type, OutputFile& file);

}  // namespace vintara
