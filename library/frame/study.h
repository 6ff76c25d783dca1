// Loading what every analysis starts from.
#pragma once

#include <optional>
#include <span>
#include <string>
#include <vector>

#include "base/input_file.h"
#include "frame/params.h"
#include "genetics/qtl_model.h"
#include "genotype/probabilities.h"

namespace vintara {

// A marker genotype of the data set that the analyses take as missing: one that the cross cannot
// produce, or one of the calls at markers at one place that no genotype fits.
struct CallTakenAsMissing {
    int individual;  // its number in the data set
    int chrom;
    int marker;
    int code;  // in analysis codes
};

struct Study {
    GeneticMap map;
    MarkerList list;
    Individuals individuals;  // in analysis codes, with the categorical traits numbered
    GenotypeModel genotypes;
    std::vector<CallTakenAsMissing> calls_taken_as_missing;  // now missing among the individuals'
};

// What the log gets when the counts at the head of the data set, or its data, cannot be read.
struct ReadTrouble {
    std::string sample_size;
    std::string data_set;
};

ReadTrouble usual_read_trouble(const ParamRecord& params);

// A regression on the markers themselves can do without probabilities for the four-allele cross.
enum class Analysis { at_markers, between_markers };

// Reads the map, checks the parameters against it and reads the data set, whose sample size, number
// of traits and cross go into the record. A cross without genotype probabilities is refused. A
// genotype that the cross cannot produce is taken as missing, and so are an individual's calls at
// markers at one place where no genotype fits them all, each kind with a notice.
Study load_study(ParamRecord& params, Analysis analysis, const ReadTrouble& trouble);

// Gives the individuals back the calls taken as missing, so that a data set written from them
// keeps the codes that it was read with.
void restore_calls_taken_as_missing(Study& study);

// The selected traits, which get names if they have none. Selecting none is refused.
Array<int> analysed_trait_numbers(GeneticMap& map, int whichtrait);

// Whether the individuals with a value of the trait hold two different ones.
bool varies(const Individuals& individuals, int trait);

// The traits that vary. One that does not is passed over, with a notice, so that it does not stop
// the analysis of the others; when none varies, all are kept, for the analysis to say why it cannot
// fit them.
Array<int> without_constant_traits(const Individuals& individuals, const Array<int>& traits);

// Notes every trait whose standard deviation keeps fewer than three significant digits in
// `decimals` fixed decimals. Its effects, which are of that size or smaller, then keep fewer still
// in the results `file`, and the trait should be given in larger units. A constant trait is passed
// over.
void note_small_units(const Individuals& individuals, std::span<const int> traits,
                      const std::string& file, int decimals);

// read_qtl_model, with the log's message for a model that cannot be read.
QtlModel load_qtl_model(const ParamRecord& params, const std::string& path,
                        std::optional<int> data_set_traits = std::nullopt);
QtlModel load_qtl_model(const ParamRecord& params, InputFile& file);

}  // namespace vintara
