/*
 * Defines the program's command-line options, the corrections made to their values, and the files
 * that a run reads and writes. The Program at the end bundles these for the shared frame.
 */
#include "multitrait/options.h"

#include "frame/multitrait_files.h"
#include "frame/parameter_check.h"

namespace vintara {
namespace {

// The flags are repeated as text in correct_options and file_roles, so a renamed flag must be
// changed there too.
const Option options[] = {
    {"-i", "Input File", &ParamRecord::ifile},
    {"-o", "Output File", &ParamRecord::emfile},
    {"-e", "Error File", &ParamRecord::error},
    {"-m", "Genetic Linkage Map File", &ParamRecord::map},
    {"-S", "Wirrel results (Model 6)", &ParamRecord::srfile},
    {"-E", "Sardeen results (Model 7)", &ParamRecord::estimation_file},
    {"-s", "Random Number Seed", &ParamRecord::seed},
    {"-M", "Model [3,6,7], 3=>IM", &ParamRecord::Model},
    {"-t", "Trait to analyze", &ParamRecord::whichtrait},
    {"-c", "Chromosome to analyze (0=>all)", &ParamRecord::wchrom},
    {"-d", "Walking speed in cM", &ParamRecord::walk},
    {"-n", "Number of Background Parameters (Model 6)", &ParamRecord::nbp},
    {"-w", "Window Size in cM (Model 6)", &ParamRecord::window},
    {"-I", "Hypothesis test", &ParamRecord::hypothesis},
};

void correct_options(OptionTable& table, ParamRecord& params) {
    using namespace analysis_model;
    // A window of 0 alone does not show whether the user typed 0 or something unreadable, so the
    // text of the option is parsed again. A typed 0 stands; only unreadable text brings back the
    // default.
    const bool is_no_number = params.window == 0.0 && !parse_real(option_row(table, "-w").value);
    if (is_no_number) replace_setting(params, &ParamRecord::window, ParamRecord().window);
    correct_background_options(params,
                               params.Model == stepwise_ranks || params.Model == estimated_qtl);
}

// The joint results, and those of each trait, which the data set may number up to its count.
FileRoles file_roles(const ParamRecord& params) {
    // The list follows params as they are at the call: once the data set has given the number of
    // traits, main has the writes checked again.
    FileRoles roles{study_file_roles(params), {}};
    if (params.Model == analysis_model::stepwise_ranks) {
        roles.reads.push_back({params.srfile, "stepwise results", "-S"});
    }
    if (params.Model == analysis_model::estimated_qtl) {
        roles.reads.push_back({params.estimation_file, "estimates", "-E"});
    }
    for (int trait = joint_results; trait <= params.traits; ++trait) {
        roles.writes.push_back({multitrait_file_name(params.emfile, trait), "results file", "-o"});
    }
    return roles;
}

}  // namespace

const Program pelloran{ProgramId::pelloran, "Multitrait CIM", options, correct_options, file_roles};

}  // namespace vintara
