// Which traits a run analyses, and which categorical traits enter its models as covariates.
#pragma once

#include <vector>

#include "genetics/individual.h"

namespace vintara {

// The traits that a trait number selects, ascending. 0 selects those whose name begins with "+",
// a number beyond the last trait those whose name does not begin with "-", a negative one none.
std::vector<int> selected_traits(const GeneticMap& map, int whichtrait);

// The simpler rule of the regression programs: that trait, or all when there is no such trait.
std::vector<int> one_trait_or_all(const GeneticMap& map, int whichtrait);

// The number of selected traits. Traits without names are first named Trait_1, Trait_2, ...,
// with a leading "+" when the trait number selects them all.
int count_analysed_traits(GeneticMap& map, int whichtrait);

// Numbers the texts of each categorical trait 1, 2, ... in order of first appearance, into the
// individuals' other_levels; a missing one gets 0. The map's other_levels gets the counts.
void code_categorical_traits(Individuals& individuals, GeneticMap& map);

// The categorical traits whose name begins with "+".
std::vector<int> covariate_traits(const GeneticMap& map);

// The design columns [1..C][1..size of the sample] of the covariates: for each, one indicator per
// level but the last.
Matrix<double> covariate_columns(const GeneticMap& map, const Sample& sample);
int count_covariate_columns(const GeneticMap& map);

// The same, where a level that none of the `analysed` has is no level.
Matrix<double> covariate_columns(const GeneticMap& map, const Sample& sample,
                                 const Sample& analysed);

// Whether the individual has a label of every covariate. One without leaves every fit that the
// covariates enter, as an individual without the trait does: its missing label is no level.
bool has_covariate_labels(const GeneticMap& map, const Individual& individual);

// The kept individuals with a label of every covariate, and those of them that have a value of the
// trait: the rows of every fit of that trait.
Sample labelled_individuals(const GeneticMap& map, const Individuals& individuals);
Sample analysed_individuals(const GeneticMap& map, const Individuals& individuals, int trait);

// Gives notice of the individuals that lack a covariate's label, once for a run.
void note_unlabelled_individuals(const GeneticMap& map, const Individuals& individuals);

// The mean, and after it the covariate columns.
Matrix<double> base_design(const GeneticMap& map, const Sample& sample);

}  // namespace vintara
