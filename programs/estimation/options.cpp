#include "estimation/options.h"

#include "numeric/statistics.h"

namespace vintara {
namespace {

constexpr Option options[] = {
    {"-z", "(Composite) Interval Mapping Results", &ParamRecord::emfile},
    {"-e", "Error File", &ParamRecord::error},
    {"-o", "Output File", &ParamRecord::estimation_file},
    {"-m", "Genetic Linkage Map File", &ParamRecord::map},
    {"-s", "Random Number Seed", &ParamRecord::seed},
    {"-M", "Model from Emtoran", &ParamRecord::Model},
    {"-H", "Hypothesis Test (30,31,32) for Fx", &ParamRecord::hypothesis},
    {"-a", "Significance level (alpha)", &ParamRecord::size},
    {"-S", "Significance Threshold", &ParamRecord::siglevel},
    {"-L", "Output LOD scores? (0=no,1=yes)", &ParamRecord::lodflag},
};

void correct_options(OptionTable&, ParamRecord& params) {
    if (params.siglevel < 0.0) {
        replace_setting(params, &ParamRecord::siglevel, ParamRecord().siglevel);
    }
}

}  // namespace

const Program sardeen{ProgramId::sardeen, "Estimate the postions and effects of QTLs", options,
                      correct_options};

double in_shown_unit(const ParamRecord& params, double lr) {
    return params.lodflag == 1 ? lr_to_lod(lr) : lr;
}

double lr_threshold(const ParamRecord& params) {
    return params.lodflag == 1 ? lod_to_lr(params.siglevel) : params.siglevel;
}

}  // namespace vintara
