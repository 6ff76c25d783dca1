/*
 * Declares what the program accepts on its command line: the options and the parameters they set,
 * the correction of a value out of range, and the files it reads and writes. A separate check,
 * made before a model is simulated, bounds the size that the numbers of traits and QTL ask for.
 */
#include "model/options.h"

#include "base/output_file.h"
#include "genetics/model_file.h"

namespace vintara {
namespace {

constexpr Option options[] = {
    {"-i", "Input File", &ParamRecord::qtlin},
    {"-o", "Output File", &ParamRecord::qtl},
    {"-e", "Error File", &ParamRecord::error},
    {"-m", "Genetic Linkage Map File", &ParamRecord::map},
    {"-s", "Random Number Seed", &ParamRecord::seed},
    {"-t", "Number of Traits", &ParamRecord::traits},
    {"-q", "Number of QTL per Trait", &ParamRecord::qnum},
    {"-b", "Additive effect parameter beta", &ParamRecord::beta},
    {"-1", "Dominance effect parameter beta1", &ParamRecord::beta1},
    {"-2", "Dominance effect parameter beta2", &ParamRecord::beta2},
    {"-d", "Dominance (1,2,3,4) => None,A,a,Random", &ParamRecord::dom},
    {"-E", "Proportion of non-zero epistatic terms", &ParamRecord::epistasis_proportion},
};

// A proportion outside 0..1 falls back to 0 rather than to the nearer bound: 1.5 gives a model
// without interactions, not one with as many as possible.
void correct_options(OptionTable&, ParamRecord& params) {
    const double proportion = params.epistasis_proportion;
    if (proportion < 0.0 || proportion > 1.0) {
        replace_setting(params, &ParamRecord::epistasis_proportion, 0.0);
    }
}

FileRoles file_roles(const ParamRecord& params) {
    FileRoles roles{{{params.map, "map", "-m"}},
                    {{leading_dash_as_standard_output(params.qtl), "output file", "-o"}}};
    // The input file is optional. Without it the model is simulated, and there is no such file to
    // list.
    if (!params.qtlin.empty()) roles.reads.push_back({params.qtlin, "input file", "-i"});
    return roles;
}

}  // namespace

const Program drovik{ProgramId::drovik, "Create or translate a genetic model", options,
                     correct_options, file_roles};

// Every pair of a trait's QTL costs four draws, and a cell in each table of interactions.
void require_feasible_model_size(const ParamRecord& params) {
    constexpr double max_interaction_cells = 1e8;
    if (params.traits > max_model_traits) {
        refuse("-t", "a model can have at most %d traits", max_model_traits);
    }
    // The product is formed in double, since 50000 x 50000 already exceeds a 32-bit int. One trait
    // with 10000 QTL just reaches the limit of 1e8 and passes; 10001 are refused.
    const double qtls = params.qnum;
    if (params.traits * qtls * qtls > max_interaction_cells) {
        refuse("-q", "%d QTL per trait are too many: traits x QTL x QTL may be at most %.0f",
               params.qnum, max_interaction_cells);
    }
}

}  // namespace vintara
