#include "multiple_interval/options.h"

#include <algorithm>
#include <cstring>
#include <string_view>
#include <utility>
#include <vector>

#include "base/path.h"
#include "base/text.h"
#include "multiple_interval/fit.h"
#include "multiple_interval/work_code.h"

namespace vintara {
namespace {

const Option options[] = {
    {"-i", "Data File", &ParamRecord::ifile},
    {"-o", "Output File", &ParamRecord::mimfile},
    {"-e", "Error File", &ParamRecord::error},
    {"-m", "Genetic Linkage Map File", &ParamRecord::map},
    {"-E", "Input model file ", &ParamRecord::estimation_file},
    {"-O", "Output model file ", &ParamRecord::model_out_file},
    {"-s", "Random Number Seed", &ParamRecord::seed},
    {"-t", "Trait to analyze", &ParamRecord::whichtrait},
    {"-q", "Maximum number of QTL to fit", &ParamRecord::maxqtl},
    {"-k", "Maximum number of epistatic interactions", &ParamRecord::maxepis},
    {"-d", "Walking speed in cM", &ParamRecord::walk},
    {"-S", "Information criterion [1-6]", &ParamRecord::ic},
    {"-L", "IC change for adding/dropping parameters", &ParamRecord::lodmim},
    {"-I", "Work code ", &ParamRecord::work_code},
    {"-p", "Phase of analysis ", &ParamRecord::phasemim},
};

struct PhaseName {
    std::string ParamRecord::*field;
    std::string without_phase;
    std::string with_phase;
};

// The names that the current phase has replaced. The user may yet choose another phase, or none.
std::vector<PhaseName> phase_names;

void use_phase_name(ParamRecord& params, std::string ParamRecord::*field, const std::string& name) {
    phase_names.push_back({field, params.*field, name});
    // The resource file remembers the names of the phase before.
    note_option_not_used(params, field, name,
                         formatted(" (the name of phase %d)", params.phasemim));
    params.*field = name;
    settle_given_setting(params, field);
}

void use_phase_names(ParamRecord& params, bool is_input_model_given) {
    const std::string& stem = params.stem;
    const int phase = params.phasemim;
    const std::string previous_model = phase_file_name(stem, phase - 1, ".mqt");
    use_phase_name(params, &ParamRecord::mimfile, phase_file_name(stem, phase, ".mim"));
    use_phase_name(params, &ParamRecord::model_out_file, phase_file_name(stem, phase, ".mqt"));
    use_phase_name(params, &ParamRecord::mqtfile, previous_model);
    // From phase 2 on, a phase reads the model of the one before, which must then exist.
    if (!is_input_model_given &&
        (phase > 1 || file_exists(prepend_directory(params.workdir, previous_model)))) {
        use_phase_name(params, &ParamRecord::estimation_file, previous_model);
    }
}

// A name that has been changed since stays, and so does an input model that the user gave.
void take_back_phase_names(ParamRecord& params, bool is_input_model_given) {
    for (const auto& [field, without_phase, with_phase] : phase_names) {
        if (is_input_model_given && field == &ParamRecord::estimation_file) continue;
        if (params.*field == with_phase) params.*field = without_phase;
    }
    phase_names.clear();
}

// Such as stemPhase2.mim: the names that the phases of the stem give, and no other.
bool is_phase_name(const std::string& name, const std::string& stem, const char* extension) {
    const std::string lead = stem + "Phase";
    if (!name.starts_with(lead) || !name.ends_with(extension)) return false;
    const std::string_view number = std::string_view(name).substr(
        lead.size(), name.size() - lead.size() - std::strlen(extension));
    return !number.empty() && std::ranges::all_of(number, is_digit);
}

void correct_options(OptionTable& table, ParamRecord& params) {
    if (params.ic < criterion::bayesian || params.ic > criterion::no_penalty) {
        replace_setting(params, &ParamRecord::ic, criterion::bayesian);
        option_row(table, "-S").value = std::to_string(params.ic);
    }
    replace_setting(params, &ParamRecord::work_code, params.work_code.substr(0, work_code_letters),
                    formatted(" (its first %zu letters)", work_code_letters));

    const bool is_input_model_given = option_row(table, "-E").is_given;
    take_back_phase_names(params, is_input_model_given);
    if (params.phasemim > 0) {
        use_phase_names(params, is_input_model_given);
    } else if (!option_row(table, "-O").is_given) {
        params.model_out_file = params.stem + ".mqt";
    }
}

FileRoles file_roles(const ParamRecord& params) {
    const WorkCode code = parse_work_code(params.work_code);
    FileRoles roles{
        study_file_roles(params),
        {{params.mimfile, "results file", "-o"}, {params.model_out_file, "output model", "-O"}}};
    if (code.reads_model) roles.reads.push_back({params.estimation_file, "input model", "-E"});
    if (code.product == Product::residuals) {
        roles.writes.push_back({residual_file_name(params), "residual data set", "-X"});
    }
    return roles;
}

}  // namespace

const Program ombrisk{ProgramId::ombrisk, "Multiple Interval Mapping", options, correct_options,
                      file_roles};

void leave_phase_names(ParamRecord& params) {
    if (phase_names.empty()) return;  // a run without a phase keeps the names it was given
    const std::string& directory = params.workdir;
    for (const auto& [field, without_phase, with_phase] : phase_names) {
        std::string& name = params.*field;
        if (name == prepend_directory(directory, with_phase)) {
            name = prepend_directory(directory, without_phase);
        }
    }
    phase_names.clear();
    // A name from before the phase may be one too, as -X after -p gives. The stem holds the
    // working directory, as the names do.
    for (const auto& [field, extension] :
         {std::pair(&ParamRecord::mimfile, ".mim"), std::pair(&ParamRecord::mqtfile, ".mqt")}) {
        std::string& name = params.*field;
        if (is_phase_name(name, params.stem, extension)) name = params.stem + extension;
    }
}

std::string residual_file_name(const ParamRecord& params) {
    if (params.phasemim > 0) return phase_file_name(params.stem, params.phasemim, ".res");
    return params.stem + ".res";
}

}  // namespace vintara
