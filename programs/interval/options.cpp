#include "interval/options.h"

#include "frame/parameter_check.h"

namespace vintara {
namespace {

constexpr int most_permutations = 10000;

constexpr Option options[] = {
    {"-i", "Input File", &ParamRecord::ifile},
    {"-o", "Output File", &ParamRecord::emfile},
    {"-e", "Error File", &ParamRecord::error},
    {"-m", "Genetic Linkage Map File", &ParamRecord::map},
    {"-l", "Kolvane Results file (Models 4&5)", &ParamRecord::lrfile},
    {"-S", "Wirrel Results file (Model 6)", &ParamRecord::srfile},
    {"-s", "Random Number Seed", &ParamRecord::seed},
    {"-M", "Model [1-6], 3=>IM", &ParamRecord::Model},
    {"-t", "Trait to analyze", &ParamRecord::whichtrait},
    {"-c", "Chromosome to analyze (0=>all)", &ParamRecord::wchrom},
    {"-d", "Walking speed in cM", &ParamRecord::walk},
    {"-n", "Number of Background Parameters (Model 6)", &ParamRecord::nbp},
    {"-w", "Window Size in cM (Models 5&6)", &ParamRecord::window},
    {"-r", "Number of Permutations", &ParamRecord::permutations},
    {"-b", "Number of Bootstraps", &ParamRecord::bootstraps},
};

void correct_options(OptionTable&, ParamRecord& params) {
    correct_background_options(params, uses_window(params.Model));
    if (params.permutations > most_permutations) {
        replace_setting(params, &ParamRecord::permutations, most_permutations,
                        formatted(" (at most %d)", most_permutations));
    }
    if (params.bootstraps > resampling_mode::jackknife) {
        replace_setting(params, &ParamRecord::bootstraps, resampling_mode::bootstrap_step,
                        " (one bootstrap step: 2 is the jackknife)");
    }
}

}  // namespace

const Program emtoran{ProgramId::emtoran, "Do (Composite) Interval Mapping", options,
                      correct_options};

}  // namespace vintara
