/*
 * Defines the program's command line: the options with the fields they set, and the files that
 * take part in a run. It also decides whether the permutation count asks for a test.
 */
#include "regression/single_marker/options.h"

#include "base/output_file.h"

namespace vintara {
namespace {

constexpr Option options[] = {
    {"-i", "Data Input File", &ParamRecord::ifile},
    {"-o", "Output File", &ParamRecord::lrfile},
    {"-e", "Error File", &ParamRecord::error},
    {"-m", "Genetic Linkage Map File", &ParamRecord::map},
    {"-s", "Random Number Seed", &ParamRecord::seed},
    {"-r", "Number of Permutations", &ParamRecord::permutations},
    {"-t", "Trait to Analyze", &ParamRecord::whichtrait},
};

// The results path is converted just as it is when the file is opened, so both mean the same
// destination.
FileRoles file_roles(const ParamRecord& params) {
    return {study_file_roles(params),
            {{leading_dash_as_standard_output(params.lrfile), "results file", "-o"}}};
}

}  // namespace

const Program kolvane{ProgramId::kolvane, "Map QTL using Simple Linear Regression", options,
                      nullptr, file_roles};

// A count of 10000 runs the test. A count of 10001 gives a note and no test, while 0 or less turns
// the test off without a note.
bool wants_permutation_test(const ParamRecord& params) {
    constexpr int max_permutations = 10000;
    if (params.permutations > max_permutations) {
        note_setting_not_used(params, &ParamRecord::permutations, "0",
                              formatted(" (no permutation test: at most %d)", max_permutations));
    }
    return params.permutations >= 1 && params.permutations <= max_permutations;
}

}  // namespace vintara
