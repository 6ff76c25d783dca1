#include "dataset/options.h"

namespace vintara {
namespace {

// The menu hides all but the first seven while there is an input file to translate.
const Option options[] = {
    {"-i", "Input File", &ParamRecord::iinfile},
    {"-o", "Output File", &ParamRecord::ifile},
    {"-e", "Error File", &ParamRecord::error},
    {"-m", "Genetic Linkage Map File", &ParamRecord::map},
    {"-q", "QTL Data File", &ParamRecord::qtl},
    {"-s", "Random Number Seed", &ParamRecord::seed},
    {"-g", "Output format (0,1,2)", &ParamRecord::gout, "0"},
    {"-c", "Cross (1,2,3) => (B1,B2,F2)", &ParamRecord::Thecross},
    {"-H", "Heritability", &ParamRecord::Herit},
    {"-r", "Replications (Not yet active)", &ParamRecord::reps},
    {"-I", "Interactive Crosses? (0,1) => (no,yes)", &ParamRecord::interactive},
    {"-E", "Environmental Variance (used if > 0)", &ParamRecord::Environ},
    {"-n", "Sample Size", &ParamRecord::nn},
};

// An unknown name has become B1 by the next call, and must still get its notice.
void parse_cross_name(OptionTable& table, ParamRecord& params) {
    CrossType cross = parse_cross_type(params.Thecross);
    if (!option_row(table, "-c").is_edited) cross.odd_name = params.odd_name;
    set_cross(params, cross);
}

}  // namespace

const Program tambrel{ProgramId::tambrel, "Create or translate a data set", options,
                      parse_cross_name};

}  // namespace vintara
