#include "multiple_interval/inputs.h"

#include <algorithm>
#include <cmath>
#include <optional>

#include "base/notice.h"
#include "base/path.h"
#include "base/text.h"
#include "frame/parameter_check.h"
#include "genetics/traits.h"
#include "multiple_interval/fit.h"
#include "multiple_interval/work_code.h"

namespace vintara {
namespace {

// Between this and its reciprocal, sums of squares neither overflow nor underflow.
constexpr double largest_scale = 1e125;

void settle_position(const std::string& path, int trait, ModelQtl& qtl, const MarkerList& list) {
    QtlRecord& record = qtl.record;
    if (!find_interval_node(list, record.chrom, record.marker)) {
        throw Failure(formatted("%s: QTL %d of trait %d lies in no interval of the map "
                                "(chromosome %d, marker %d)",
                                path.c_str(), qtl.number, trait, record.chrom, record.marker),
                      ExitCode::quit);
    }
    settle_qtl_position(record, list, path);
}

void check_model(const std::string& path, TraitStart& start, const MarkerList& list) {
    for (ModelQtl& qtl : start.model.qtls) settle_position(path, start.trait, qtl, list);
    for (const ModelTerm& term : start.model.terms) {
        if (std::abs(term.effect) <= largest_scale) continue;
        refuse(path, "trait %d has an effect of %g, too large to compute with", start.trait,
               term.effect);
    }
}

MimModel starting_model(const ParamRecord& params, const QtlModel& input, int trait) {
    if (input.qtl_per_trait[trait] > max_fitted_qtl) {
        refuse(params.estimation_file, "trait %d has %d QTL; at most %d can be fitted", trait,
               input.qtl_per_trait[trait], max_fitted_qtl);
    }
    return build_term_list(input, trait, params);
}

// A search of a trait that does not vary finds nothing, but there is no likelihood to report.
void check_trait(const std::string& path, int trait, const Study& study, bool needs_likelihood) {
    if (!varies(study.individuals, trait)) {
        if (needs_likelihood) refuse(path, "trait %d has no two different values to fit", trait);
        return;
    }
    const Sample sample = individuals_with_value(study.individuals, trait);
    const double deviation = std::sqrt(trait_values(sample, trait).variance);
    if (deviation >= 1.0 / largest_scale && deviation <= largest_scale) return;
    refuse(path, "the values of trait %d are too large or too small to compute with", trait);
}

// Every other analysis fits them, so that Ombrisk's models of the same data differ: its search may
// miss QTL that the covariate's effect hides. A covariate of one level has no effect to fit.
void note_unfitted_covariates(const GeneticMap& map) {
    std::vector<std::string> covariates;
    for (const int k : covariate_traits(map)) {
        if (map.other_levels[k] < 2) continue;
        covariates.push_back(
            formatted("%s, of %d levels", map.other_names[k].c_str(), map.other_levels[k]));
    }
    if (covariates.empty()) return;
    note_trouble(
        "covariates that the other analyses fit and Ombrisk does not; take the mean of each "
        "level out of the trait first",
        covariates.front(), std::ssize(covariates));
}

// A model made for other traits, as by a phase of another trait, gives this one no QTL to start
// from, and the run would refine an empty model without a word.
void note_trait_not_in_model(const ParamRecord& params, const QtlModel& model, int trait) {
    if (model.listed_traits.contains(trait)) return;
    const std::string numbers =
        listed({model.listed_traits.begin(), model.listed_traits.end()}, ", ");
    const std::size_t count = model.listed_traits.size();
    const char* const holds = count == 0 ? "no trait" : count == 1 ? "trait " : "traits ";
    note_trouble("traits of which the input model holds no block, and that start without QTL",
                 formatted("trait %d, in %s, which holds %s%s", trait,
                           params.estimation_file.c_str(), holds, numbers.c_str()));
}

// Without it, the phase would start from another model than the one that it names.
void require_model_of_previous_phase(const ParamRecord& params) {
    const int phase = params.phasemim;
    const std::string& path = params.estimation_file;
    if (phase < 2 || path != phase_file_name(params.stem, phase - 1, ".mqt")) return;
    if (file_exists(path)) return;
    refuse(path,
           "there is no such file, and phase %d starts from the model that phase %d writes; run "
           "phase %d first, or give the input model with -E",
           phase, phase - 1, phase - 1);
}

}  // namespace

std::vector<TraitStart> load_starting_models(const ParamRecord& params, const Study& study,
                                             const Array<int>& traits) {
    const WorkCode code = parse_work_code(params.work_code);
    std::optional<QtlModel> input;
    if (code.reads_model) {
        require_model_of_previous_phase(params);
        input = load_qtl_model(params, params.estimation_file, params.traits);
    }

    note_unfitted_covariates(study.map);
    std::vector<TraitStart> starts;
    for (const int trait : without_constant_traits(study.individuals, traits)) {
        if (input) note_trait_not_in_model(params, *input, trait);
        TraitStart start{trait, input ? starting_model(params, *input, trait) : MimModel{}};
        check_model(params.estimation_file, start, study.list);
        check_trait(params.ifile, trait, study, writes_profile(code) || !start.model.terms.empty());
        starts.push_back(start);
    }
    return starts;
}

}  // namespace vintara
