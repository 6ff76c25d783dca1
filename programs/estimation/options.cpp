#include "estimation/options.h"

#include "frame/interval_files.h"
#include "frame/multitrait_files.h"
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

// Emtoran's and Pelloran's results are found by the stem, and the summaries of a bootstrap or a
// jackknife take the names of its sums. The peaks are added to the stepwise results.
FileRoles file_roles(const ParamRecord& params) {
    FileRoles roles{
        {{params.ifile, "data set", "-X"},
         {params.map, "map", "-m"},
         {params.emfile, "interval-mapping results", "-z"}},
        {{params.estimation_file, "estimates", "-o"}, {params.srfile, "stepwise results", "-X"}}};
    for (const ResamplingFile file :
         {ResamplingFile::comparisonwise, ResamplingFile::experimentwise}) {
        roles.reads.push_back({resampling_file_name(params, file), "permutation results", "-X"});
    }
    for (const SumsFiles& sums : {bootstrap_files(params), jackknife_files(params)}) {
        for (const std::string& name : {sums.first, sums.second}) {
            roles.reads.push_back({name, "resampling sums", "-X"});
            roles.writes.push_back({name, "resampling sums", "-X"});
        }
    }
    for (int trait = joint_results; trait <= params.traits; ++trait) {
        roles.reads.push_back(
            {multitrait_file_name(params.stem + ".em", trait), "multitrait results", "-X"});
    }
    return roles;
}

}  // namespace

const Program sardeen{ProgramId::sardeen, "Estimate the postions and effects of QTLs", options,
                      correct_options, file_roles};

double in_shown_unit(const ParamRecord& params, double lr) {
    return params.lodflag == 1 ? lr_to_lod(lr) : lr;
}

double lr_threshold(const ParamRecord& params) {
    return params.lodflag == 1 ? lod_to_lr(params.siglevel) : params.siglevel;
}

}  // namespace vintara
