// Fitting a model by EM over the multilocus genotypes (Kao, Zeng and Teasdale 1999), and the
// information criterion by which models are compared. A smaller criterion is a better model.
#pragma once

#include <limits>
#include <optional>
#include <vector>

#include "base/output_file.h"
#include "frame/params.h"
#include "frame/study.h"
#include "multiple_interval/genotypes.h"
#include "multiple_interval/model.h"

namespace vintara {

// The values of the parameter ic, by what each of the k terms adds to -2 ln L.
namespace criterion {
inline constexpr int bayesian = 1;         // ln n
inline constexpr int akaike = 2;           // 2
inline constexpr int hannan_quinn = 3;     // 2 ln ln n
inline constexpr int double_bayesian = 4;  // 2 ln n
inline constexpr int triple_bayesian = 5;  // 3 ln n
inline constexpr int no_penalty = 6;
}  // namespace criterion

double information_criterion(double log_likelihood, int k, int n, int code);

// The values of a trait, of the individuals that have one.
struct TraitValues {
    std::vector<double> y;
    double mean = 0.0;
    double variance = 0.0;  // with divisor n; exactly 0 when no two values differ
};

TraitValues trait_values(const Sample& sample, int trait);

struct Fit {
    MultilocusGenotypes rows;
    Design design;
    std::vector<double> posteriors;    // by row
    std::vector<double> residuals;     // by row: y - mean - genotypic value
    std::vector<double> trait_by_row;  // y
    std::vector<double> room;          // by row, written over by each M-step
    std::vector<double> effects;       // by term, in the M-step
    std::vector<double> totals;        // by individual, for the E-step
    double mean = 0.0;
    double variance = 0.0;
    double log_likelihood = 0.0;  // at the last E-step
};

// What the fits of one trait share.
struct MimWork {
    ParamRecord params;  // with whichtrait and maxqtl as they hold for this trait
    const Study& study;
    OutputFile& log;
    Sample sample;
    TraitValues trait;
    QtlCoding coding;
    std::vector<QtlProbabilities> loci;
    std::optional<Fit> last_fit;  // of a model with terms; the next fit uses its memory
};

MimWork create_mim_work(const ParamRecord& params, const Study& study, OutputFile& log);

inline int sample_count(const MimWork& work) {
    return static_cast<int>(work.sample.size());
}

// The model's genotypes and their priors. It must have a QTL.
void list_model_genotypes(const MimModel& model, MimWork& work, MultilocusGenotypes& rows);

// Starts from the model's effects, leaves the estimates in their place, and returns the criterion.
double fit_model(MimModel& model, MimWork& work);

inline constexpr double failed_criterion = std::numeric_limits<double>::infinity();

// fit_model for a candidate of a search. When its likelihood has no finite maximum, as when the
// mixture reproduces every value of the trait, the effects stay and it gets failed_criterion.
double fit_candidate(MimModel& model, MimWork& work);

// Whether a candidate lowers the criterion, and by more than the parameter lodmim.
inline bool is_worth_adding(double initial_ic, double candidate_ic, const MimWork& work) {
    return candidate_ic < initial_ic && initial_ic - candidate_ic > work.params.lodmim;
}

// The criterion of the model without the term. The other terms keep the effects of that fit.
double fit_without(MimModel& model, const ModelTerm& term, MimWork& work);

}  // namespace vintara
