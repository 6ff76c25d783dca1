// The settings of a run. One record serves all programs, and the resource file carries it from
// run to run; that is why it also holds the settings of companion programs outside this suite.
#pragma once

#include <string>

#include "genetics/cross.h"

namespace vintara {

inline constexpr const char* default_resource_file = "vintara.rc";

// The values of the parameter Model: which loci serve as cofactors.
namespace analysis_model {
inline constexpr int all_markers = 1;
inline constexpr int unlinked_markers = 2;
inline constexpr int interval_mapping = 3;  // none
inline constexpr int best_marker_per_chromosome = 4;
inline constexpr int best_two_and_linked_markers = 5;
inline constexpr int stepwise_ranks = 6;
inline constexpr int estimated_qtl = 7;
inline constexpr int converted_peaks = 8;  // stepwise_ranks, on the peaks that Sardeen listed
}  // namespace analysis_model

constexpr bool uses_window(int model) {
    return model >= analysis_model::best_two_and_linked_markers;
}

// The values of the parameter hypothesis. H0 is no QTL, H1 a QTL with an additive effect, H2 one
// with a dominance effect, and H3 one with both. GxE asks whether the effects differ between
// traits.
namespace hypothesis_code {
inline constexpr int plain = 1;  // the default, which Pelloran takes as h1_h0
inline constexpr int h1_h0 = 10;
inline constexpr int h1_gxe = 14;
inline constexpr int h3_h0 = 30;
inline constexpr int h3_h1 = 31;
inline constexpr int h3_h2 = 32;
inline constexpr int h3_gxe = 34;
}  // namespace hypothesis_code

// The values of the parameter Verbosity.
namespace verbosity {
inline constexpr int silent = 0;
inline constexpr int progress = 1;
inline constexpr int detail = 2;      // lists background QTL, and shows nothing of `progress`
inline constexpr int automatic = 10;  // added in a resource file, it skips the menu
}  // namespace verbosity

// A field that the resource file carries bears the name of its key. Distances are in cM.
struct ParamRecord : CrossType {
    std::string resource_file = default_resource_file;
    std::string workdir;  // ends with a backslash
    std::string stem;     // of the default names

    std::string error;            // the log
    std::string map;              // linkage map
    std::string qtl;              // Drovik's model
    std::string qtlin;            // Drovik's input; empty to simulate
    std::string ifile;            // data set
    std::string iinfile;          // Tambrel's input; empty to simulate
    std::string lrfile;           // Kolvane's results
    std::string srfile;           // Wirrel's results
    std::string emfile;           // Emtoran's results, and the start of the names of Pelloran's
    std::string estimation_file;  // Sardeen's results; the input model of the analyses
    std::string mimfile;          // Ombrisk's results
    std::string mqtfile;          // the model file that Ombrisk's reports name
    std::string model_out_file;   // Ombrisk's output model

    long seed = 0;
    int Verbosity = verbosity::progress;

    // The map's dimensions.
    int chrom = 4;
    int mark = 16;
    double vmark = 0.0;
    double dist = 10.0;
    double vdist = 0.0;
    double tail = 0.0;
    int mapfunc = 1;

    // Simulating a model.
    int traits = 1;
    int qnum = 9;  // QTL per trait
    int dom = 1;   // kind of dominance
    double beta = 2.0;
    double beta1 = 2.0;
    double beta2 = 2.0;
    double epistasis_proportion = 0.0;

    // Simulating a data set.
    int nn = 200;  // individuals
    double Herit = 0.5;
    double Environ = -1.0;  // environmental variance; when positive it overrides Herit
    int reps = 0;
    int interactive = 0;
    int gout = 1;  // output format

    // Scans.
    int whichtrait = 1;
    int wchrom = 0;  // 0 for all
    int Model = analysis_model::interval_mapping;
    double walk = 2.0;
    double window = 10.0;
    int nbp = 5;  // background markers
    int hypothesis = hypothesis_code::plain;
    int permutations = 0;
    int bootstraps = 0;
    int rwd = 0;  // 1: permutation maxima for each chromosome too

    // Stepwise regression.
    int srM = 2;        // see stepwise_method
    double srF = 0.05;  // p value to enter
    double srB = 0.05;  // and to leave
    int srupper = 100;  // most steps

    // Estimation.
    double siglevel = 3.84;  // threshold of a peak
    double size = 0.05;      // alpha of a permutation threshold
    int lodflag = 0;         // 1: LOD scores in place of likelihood ratios
    double LRmax = 0.0;

    // Multiple interval mapping.
    std::string work_code = "smprtSeC";
    int ic = 1;           // information criterion
    double lodmim = 0.0;  // its least change that adds or keeps a term
    int phasemim = 0;
    int maxqtl = 19;
    int maxepis = 19;

    // Of companion programs.
    std::string mapin;
    std::string sulvey;
    std::string bayesfile;
    int Rmode = 0;
};

// The defaults, overlaid by the resource file of the current directory when there is one.
ParamRecord create_params();

// Sets the stem and every name made from it, and takes `chrom` from that stem's map if it exists.
void make_default_file_names(const std::string& stem, ParamRecord& params);

// As in "runPhase2.mqt".
std::string phase_file_name(const std::string& stem, int phase, const char* extension);

// Between the names that the user gives and those under which the files are opened.
void prepend_work_directory_to_names(ParamRecord& params);
void strip_directory_from_names(ParamRecord& params);

inline void set_cross(ParamRecord& params, const CrossType& cross) {
    static_cast<CrossType&>(params) = cross;
}

inline bool shows_progress(const ParamRecord& params) {
    return params.Verbosity == verbosity::progress;
}

// Prints to the console when shows_progress, and flushes it.
[[gnu::format(printf, 2, 3)]] void show_progress(const ParamRecord& params, const char* format,
                                                 ...);

}  // namespace vintara
