/*
 * Turns the kind of a file into the text of its header and back again, through one table searched
 * in both directions. Writing puts the kind's name behind a -filetype keyword on the header's
 * first line; detection scans the opening lines for that keyword, looks the name up and rewinds. A
 * changed entry therefore alters what is written and what is recognized at the same time.
 */
#include "frame/file_type.h"

#include <algorithm>

namespace vintara {
namespace {

struct FileTypeName {
    FileType type;
    const char* name;
};

// Each name is read back as a single token, so it must contain no blank, and the first match wins,
// so names and kinds must stay distinct. A kind without an entry, such as no_file, is written with
// an empty name.
constexpr FileTypeName file_type_names[] = {
    {FileType::unknown, "unknown"},
    {FileType::log, "Vintara.log"},
    {FileType::resource, "vintara.rc"},
    {FileType::help, "vintara.hlp"},
    {FileType::map, "Ostel.out"},
    {FileType::map_input, "map.inp"},
    {FileType::mapmaker_map, "mapmaker.maps"},
    {FileType::chromosome_plot, "Chrom.plt"},
    {FileType::model, "Drovik.out"},
    {FileType::hand_written_qtls, "qtls.inp"},
    {FileType::data_set, "Tambrel.out"},
    {FileType::flexible_data_set, "cross.inp"},
    {FileType::mapmaker_raw, "mapmaker.raw"},
    {FileType::r_script, "RSplus.inp"},
    {FileType::sas_program, "vintara.sas"},
    {FileType::plabqtl_by_individual, "plabqtl0.qdt"},
    {FileType::plabqtl_by_marker, "plabqtl1.qdt"},
    {FileType::sulvey_results, "Sulvey.out"},
    {FileType::single_marker_results, "Kolvane.out"},
    {FileType::stepwise_results, "Wirrel.out"},
    {FileType::interval_results, "Emtoran.out"},
    {FileType::experimentwise, "EmipermE.out"},
    {FileType::comparisonwise, "EmipermC.out"},
    {FileType::bootstrap_sums, "Emiboot.out"},
    {FileType::jackknife_sums, "Emijack.out"},
    {FileType::multitrait_results, "Pelloran.out"},
    {FileType::estimation_results, "Sardeen.out"},
    {FileType::estimation_typeset, "Sardeen.tex"},
    {FileType::estimation_hypertext, "Sardeen.html"},
    {FileType::bootstrap_summary, "Emiboots.out"},
    {FileType::jackknife_summary, "Emijacks.out"},
    {FileType::glimmet_plot, "Glimmet.plt"},
    {FileType::plot_by_chromosome_and_trait, "c#t#.?#"},
    {FileType::dastrel_results, "Dastrel.out"},
    {FileType::dastrel_experimentwise, "DsipermE.out"},
    {FileType::dastrel_comparisonwise, "DsipermC.out"},
    {FileType::dastrel_bootstrap, "Dsiboot.out"},
    {FileType::multiple_interval_results, "Ombrisk.out"},
    {FileType::nubrow_results, "Nubrow.out"},
};

// Empty when the first lines name no kind.
std::string_view read_file_type_name(InputFile& file) {
    constexpr int header_lines = 100;
    for (int lines = 0; lines < header_lines;) {
        const std::optional<std::string_view> token = read_token(file);
        if (!token) break;
        // A token that ends its line only counts the line, even when it is -filetype, since the
        // name has to follow on the same line. In "# 12345 -filetype Ostel.out" the third token
        // matches and the fourth is the result.
        if (token_ended_line(file)) {
            ++lines;
        } else if (*token == "-filetype") {
            return peek_token(file);
        }
    }
    return {};
}

}  // namespace

FileType file_type_code(std::string_view name) {
    const auto entry = std::ranges::find(file_type_names, name, &FileTypeName::name);
    return entry == std::end(file_type_names) ? FileType::unknown : entry->type;
}

void write_file_type_name(FileType type, OutputFile& file) {
    const auto entry = std::ranges::find(file_type_names, type, &FileTypeName::type);
    print(file, " -filetype %s ", entry == std::end(file_type_names) ? "" : entry->name);
}

FileType detect_file_type(const std::string& path) {
    std::optional<InputFile> file = open_input_if_present(path);
    // An absent file gives no_file, which differs from unknown, the answer for an open file whose
    // header names no kind in the table.
    return file ? detect_file_type(*file) : FileType::no_file;
}

FileType detect_file_type(InputFile& file) {
    const FileType type = file_type_code(read_file_type_name(file));
    file.position = 0;
    return type;
}

void write_output_header(const Origin& origin, FileType type, OutputFile& file) {
    print(file, "#   %12ld  ", origin.seed);
    write_file_type_name(type, file);
    print(file, "\n#\n#\t%s\n#\tThis output file (%s) was created by %s...", version_line,
          file.name.c_str(), origin.program.c_str());
    // The start time brings its own newline, so the "#" after it opens a new line.
    print(file, "\n#\n#\tIt is %s#\n#", origin.start_time.c_str());
}

}  // namespace vintara
