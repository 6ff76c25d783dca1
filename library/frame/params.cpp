/*
 * Builds the parameter record and keeps its file names. Defaults come first, then names made from
 * a stem, then the values of a resource file, which therefore win. One table lists the name
 * fields, and the naming, the adding and the removing of the working directory all walk it.
 * Progress output also passes through here and depends on the record's Verbosity.
 */
#include "frame/params.h"

#include <cstdarg>

#include "base/clock.h"
#include "base/input_file.h"
#include "base/output_file.h"
#include "base/path.h"
#include "base/text.h"
#include "frame/resource_file.h"

namespace vintara {
namespace {

struct FileName {
    std::string ParamRecord::*field;
    const char* extension;  // of its default name; null when the stem does not name it
};

// A name missing from this list gets neither a default nor the working directory. mqtfile and
// model_out_file share an extension, so outside phases their default names are the same.
constexpr FileName file_names[] = {
    {&ParamRecord::stem, ""},
    {&ParamRecord::error, ".log"},
    {&ParamRecord::map, ".map"},
    {&ParamRecord::qtl, ".qtl"},
    {&ParamRecord::estimation_file, ".sdn"},
    {&ParamRecord::ifile, ".cro"},
    {&ParamRecord::lrfile, ".lr"},
    {&ParamRecord::srfile, ".sr"},
    {&ParamRecord::sulvey, ".svy"},
    {&ParamRecord::emfile, ".em"},
    {&ParamRecord::bayesfile, ".bys"},
    {&ParamRecord::mimfile, ".mim"},
    {&ParamRecord::mqtfile, ".mqt"},
    {&ParamRecord::model_out_file, ".mqt"},
    {&ParamRecord::resource_file, nullptr},
    {&ParamRecord::mapin, nullptr},
    {&ParamRecord::qtlin, nullptr},
    {&ParamRecord::iinfile, nullptr},
};

void take_chromosome_count_from_map(ParamRecord& params) {
    const std::string path = prepend_directory(params.workdir, params.map);
    std::error_code error;
    // With the error code, a missing map raises no exception: the function returns here and chrom
    // keeps its value.
    if (!std::filesystem::is_regular_file(host_path(path), error)) return;  // spare a pipe
    std::optional<InputFile> file = try_open_input(path);
    if (!file) return;
    skip_past_token(*file, "-c");
    if (const auto count = read_token(*file)) params.chrom = leading_int(*count);
}

}  // namespace

ParamRecord create_params() {
    ParamRecord params;
    make_default_file_names("vintara", params);
    params.seed = clock_seed();
    if (file_exists(params.resource_file)) read_resource_file(params, params.resource_file);
    return params;
}

void make_default_file_names(const std::string& stem, ParamRecord& params) {
    params.stem = stem;
    for (const auto& [field, extension] : file_names) {
        if (extension) params.*field = params.stem + extension;
    }
    // Must follow the loop, whose plain names it replaces. With the stem "run" and a phasemim of
    // 2, mimfile becomes "runPhase1.mim", mqtfile "runPhase1.mqt" and model_out_file
    // "runPhase2.mqt".
    if (params.phasemim > 0) {
        params.mimfile = phase_file_name(stem, params.phasemim - 1, ".mim");
        params.mqtfile = phase_file_name(stem, params.phasemim - 1, ".mqt");
        params.model_out_file = phase_file_name(stem, params.phasemim, ".mqt");
    }
    // The map is looked up in workdir, so its backslash has to be there first.
    append_backslash(params.workdir);
    take_chromosome_count_from_map(params);
}

std::string phase_file_name(const std::string& stem, int phase, const char* extension) {
    return formatted("%sPhase%d%s", stem.c_str(), phase, extension);
}

void prepend_work_directory_to_names(ParamRecord& params) {
    append_backslash(params.workdir);
    for (const FileName& name : file_names) {
        params.*name.field = prepend_directory(params.workdir, params.*name.field);
    }
}

void strip_directory_from_names(ParamRecord& params) {
    for (const FileName& name : file_names) {
        std::string& path = params.*name.field;
        // The prefix must match exactly; a name elsewhere is left alone, and an empty workdir
        // removes nothing.
        if (path.starts_with(params.workdir)) path.erase(0, params.workdir.size());
    }
}

void show_progress(const ParamRecord& params, const char* format, ...) {
    if (!shows_progress(params)) return;
    std::va_list arguments;
    va_start(arguments, format);
    write_text(console(), vformatted(format, arguments));
    va_end(arguments);
    flush_file(console());
}

}  // namespace vintara
