/*
 * Declares the command line of the estimation program, the files it reads and writes, and the unit
 * of its threshold. The record keeps `siglevel` in the unit that `lodflag` selects, so code that
 * compares it with a likelihood ratio has to go through the conversions here. A further check
 * compares the run's threshold with the resource file and notes when the same number has changed
 * its meaning.
 */
#include "estimation/options.h"

#include "base/notice.h"
#include "base/path.h"
#include "frame/interval_files.h"
#include "frame/multitrait_files.h"
#include "frame/resource_file.h"
#include "numeric/statistics.h"

namespace vintara {
namespace {

// The unit of the -S value is not fixed here: it is a LOD score where -L is 1 and a likelihood
// ratio otherwise.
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

// A negative threshold falls back to the default of a fresh record. Zero is kept.
void correct_options(OptionTable&, ParamRecord& params) {
    if (params.siglevel < 0.0) {
        replace_setting(params, &ParamRecord::siglevel, ParamRecord().siglevel);
    }
}

// Emtoran's and Pelloran's results are found by the stem, and the summaries of a bootstrap or a
// jackknife take the names of its sums. The peaks are added to the stepwise results.
FileRoles file_roles(const ParamRecord& params) {
    // The first list holds what is read and the second what is written, each file with the option
    // that its name is traced to.
    FileRoles roles{
        {{params.ifile, "data set", "-X"},
         {params.map, "map", "-m"},
         {params.emfile, "interval-mapping results", "-z"}},
        {{params.estimation_file, "estimates", "-o"}, {params.srfile, "stepwise results", "-X"}}};
    for (const ResamplingFile file :
         {ResamplingFile::comparisonwise, ResamplingFile::experimentwise}) {
        roles.reads.push_back({resampling_file_name(params, file), "permutation results", "-X"});
    }
    // The sums stand in both lists, because the summaries are written under the names of the files
    // they are read from.
    for (const SumsFiles& sums : {bootstrap_files(params), jackknife_files(params)}) {
        for (const std::string& name : {sums.first, sums.second}) {
            roles.reads.push_back({name, "resampling sums", "-X"});
            roles.writes.push_back({name, "resampling sums", "-X"});
        }
    }
    // The loop starts at the joint results and then takes the files of the single traits, up to
    // and including the last.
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

// The inverse of in_shown_unit for the stored threshold: under -L 1 a `siglevel` of 3 gives a
// likelihood ratio of about 13.8, under -L 0 it stays 3.
double lr_threshold(const ParamRecord& params) {
    return params.lodflag == 1 ? lod_to_lr(params.siglevel) : params.siglevel;
}

namespace {

// `lodflag` tells which unit the number is in; the other unit follows in brackets.
std::string threshold_in_unit(double threshold, int lodflag) {
    if (lodflag == 1) return formatted("LOD %g (LR %g)", threshold, lod_to_lr(threshold));
    return formatted("LR %g (LOD %g)", threshold, lr_to_lod(threshold));
}

}  // namespace

void note_threshold_in_other_unit(const Run& run) {
    const ParamRecord& params = run.params;
    // A threshold from the command line is meant in the unit of this run, so there is nothing to
    // compare.
    if (run.given_options.contains("-S") || !file_exists(params.resource_file)) return;
    // The file as the run read it; what it tells of its values the run has told already.
    ParamRecord written;
    {
        // The scope ends with the second reading, so that the notice further down is not set aside
        // with the repeated ones.
        const NoticesSetAside told_already;
        read_resource_file(written, params.resource_file);
    }
    // A differing number means that the threshold in force is not the one in the file. With 11.5
    // in both, written under -L 0 and run under -L 1, the note is made: a likelihood ratio of 11.5
    // is now taken as LOD 11.5, a ratio of about 53.
    if (written.lodflag == params.lodflag || written.siglevel != params.siglevel) return;
    note_trouble(
        "thresholds of the resource file read under another -L than they were written with",
        formatted("-S %g of %s, written under -L %d as %s, is taken under -L %d as %s",
                  params.siglevel, params.resource_file.c_str(), written.lodflag,
                  threshold_in_unit(params.siglevel, written.lodflag).c_str(), params.lodflag,
                  threshold_in_unit(params.siglevel, params.lodflag).c_str()));
}

}  // namespace vintara
