/*
 * Declares the command line of the program and settles how many markers a model may take.
 * settle_step_bound works from the smallest sample, the covariate columns and the columns reserved
 * per marker, then applies the user's limit, and last checks whether backward elimination can
 * still start.
 */
#include "regression/stepwise/options.h"

#include <algorithm>

#include "frame/run.h"
#include "genetics/stepwise_file.h"
#include "genetics/traits.h"

namespace vintara {
namespace {

constexpr Option options[] = {
    {"-i", "Input File", &ParamRecord::ifile},
    {"-o", "Output File", &ParamRecord::srfile},
    {"-e", "Error File", &ParamRecord::error},
    {"-m", "Genetic Linkage Map File", &ParamRecord::map},
    {"-s", "Random Number Seed", &ParamRecord::seed},
    {"-M", "FS, BS or FB (0,1,2)?", &ParamRecord::srM},
    {"-t", "Trait to analyze", &ParamRecord::whichtrait},
    {"-F", "Size: p(Fin) = ", &ParamRecord::srF},
    {"-B", "Size: p(Fout) = ", &ParamRecord::srB},
    {"-u", "Hard bound on number of forward steps ", &ParamRecord::srupper},
};

// Samples differ between traits because an individual without a value of a trait drops out of that
// one. The smallest decides, so that one bound suits every trait.
int smallest_sample(const Study& study, const std::vector<int>& traits) {
    int smallest = study.individuals.size();
    for (const int t : traits) {
        const Sample sample = analysed_individuals(study.map, study.individuals, t);
        smallest = std::min(smallest, static_cast<int>(sample.size()));
    }
    return smallest;
}

// The bound leaves room for two columns in every SF and RF cross, also in a test cross of one.
int reserved_columns_per_marker(const CrossType& cross) {
    return cross.cross == CrossCode::selfed || cross.cross == CrossCode::random_mated ? 2 : 1;
}

// Changes srM itself, so code that reads it later runs and reports forward selection. The log gets
// the counts, the console only a short notice.
void fall_back_to_forward_selection(ParamRecord& params, int sample, int markers, int parameters,
                                    int bound) {
    replace_setting(params, &ParamRecord::srM, stepwise_method::forward,
                    formatted(" (forward selection, as backward elimination would start from all "
                              "%d markers, and at most %d can enter)",
                              markers, bound));
    log_text(params, formatted("\n\nToo many variables to do backward stepwise regression..."
                               "doing forward stepwise regression instead."
                               "\n\tMinimum sample size over selected traits: %10d"
                               "\n\tMarkers    in first step of regression:   %10d"
                               "\n\tParameters in first step of regression:   %10d\n\n",
                               sample, markers, parameters));
    show_progress(params,
                  "\n\tSorry, there are too many parameters to do a backward stepwise regression..."
                  "\n\tDoing forward stepwise regression instead.\n");
}

FileRoles file_roles(const ParamRecord& params) {
    return {study_file_roles(params), {{params.srfile, "stepwise results", "-o"}}};
}

}  // namespace

const Program wirrel{ProgramId::wirrel, "Do Stepwise Linear Regression", options, nullptr,
                     file_roles};

int settle_step_bound(ParamRecord& params, const Study& study, const std::vector<int>& traits) {
    // Any other method ranks by forward selection, and its section says so.
    if (params.srM < stepwise_method::forward || params.srM > stepwise_method::converted_peaks) {
        note_setting_not_used(params, &ParamRecord::srM, "0", " (forward selection)");
    }
    const int sample = smallest_sample(study, traits);
    const int covariates = count_covariate_columns(study.map);
    const int markers = study.map.total_markers;
    const int columns = reserved_columns_per_marker(params);

    // With 100 individuals, 2 covariate columns and 2 columns per marker, 95 / 2 rounds down to 47
    // markers. Mean, covariates and markers then take 1 + 2 + 94 = 97 columns, which leaves 3
    // residual degrees of freedom; the 3 in the formula keeps at least 2.
    int bound = std::min((sample - covariates - 3) / columns, markers);
    show_progress(params, "\n\n\tMaximal number of markers that can be added is %d\n", bound);
    // The user's limit can lower the bound but never raise it.
    if (params.srupper < bound) {
        bound = params.srupper;
        show_progress(params, "\tResetting to your specified upper bound of %d\n", bound);
    }
    // Comes after the user's limit, so a low srupper also rules out backward elimination. With 60
    // markers and the bound of 47 above, the full model would need 1 + 2 + 120 = 123 parameters.
    if (bound < markers && params.srM == stepwise_method::backward) {
        fall_back_to_forward_selection(params, sample, markers, 1 + covariates + columns * markers,
                                       bound);
    }
    return bound;
}

}  // namespace vintara
