/*
 * Gathers the data of a joint analysis in steps that build on each other. The traits are settled
 * first, then the individuals that have all of them, and last the trait values and design columns
 * over that sample. Both matrices therefore list the same individuals in the same order.
 */
#include "multitrait/work.h"

#include <algorithm>

#include "genetics/traits.h"

namespace vintara {
namespace {

Sample select_complete_cases(const Study& study, const Array<int>& traits) {
    Sample sample;
    for (const Individual* individual : labelled_individuals(study.map, study.individuals)) {
        const auto is_measured = [&](int trait) { return has_value(individual->traits[trait]); };
        if (std::ranges::all_of(traits, is_measured)) sample.push_back(individual);
    }
    return sample;
}

// The mean and a QTL effect take one individual each, and the covariance one for every trait.
void require_enough_individuals(const std::string& data_set, int n, int p) {
    // With 3 traits, 5 individuals are enough and 4 are refused.
    if (n >= p + 2) return;
    refuse(data_set, "too few individuals have a value of every analysed trait: %d, not %d or more",
           n, p + 2);
}

}  // namespace

MultitraitWork create_multitrait_work(const ParamRecord& params, Study& study) {
    // Constant traits must go before the sample is chosen: otherwise a missing value in a trait
    // that is dropped anyway would cost an individual.
    MultitraitWork work{without_constant_traits(
        study.individuals, analysed_trait_numbers(study.map, params.whichtrait))};
    work.sample = select_complete_cases(study, work.traits);
    require_enough_individuals(params.ifile, static_cast<int>(work.sample.size()),
                               work.traits.size());
    for (const int trait : work.traits) {
        work.trait_values.push_back(values_of_trait(work.sample, trait));
    }
    work.saved_design = base_design(study.map, work.sample);
    return work;
}

}  // namespace vintara
