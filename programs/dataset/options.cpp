#include "dataset/options.h"

#include "base/output_file.h"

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

// A run reads the map when it exists; it adds names to it, and a PLABQTL file, or data without a
// map, gives a new one.
FileRoles file_roles(const ParamRecord& params) {
    const FileRole map{params.map, "map", "-m"};
    FileRoles roles{{map},
                    {map, {leading_dash_as_standard_output(params.ifile), "output file", "-o"}}};
    if (params.iinfile.empty()) {
        roles.reads.push_back({params.qtl, "QTL model", "-q"});
    } else {
        roles.reads.push_back({params.iinfile, "input file", "-i"});
    }
    return roles;
}

}  // namespace

const Program tambrel{ProgramId::tambrel, "Create or translate a data set", options,
                      parse_cross_name, file_roles};

}  // namespace vintara
