#include "multitrait/options.h"

#include "frame/parameter_check.h"

namespace vintara {
namespace {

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
    const bool is_no_number = params.window == 0.0 && !parse_real(option_row(table, "-w").value);
    if (is_no_number) replace_setting(params, &ParamRecord::window, ParamRecord().window);
    correct_background_options(params,
                               params.Model == stepwise_ranks || params.Model == estimated_qtl);
}

}  // namespace

const Program pelloran{ProgramId::pelloran, "Multitrait CIM", options, correct_options};

}  // namespace vintara
