/*
 * Picks traits by number and name prefix, turns categorical labels into integers, and builds the
 * covariate columns and samples that the fits use. code_categorical_traits fills the levels that
 * the covariate functions read, so it has to come before them. The rows of a design follow the
 * order of the sample it is built from. Samples hold pointers to the individuals, which must stay
 * in place while a sample is in use.
 */
#include "genetics/traits.h"

#include <algorithm>
#include <map>
#include <numeric>
#include <set>

#include "base/notice.h"
#include "base/text.h"

namespace vintara {
namespace {

// One column for each of the levels of categorical trait k but the last.
void add_indicators(const Sample& sample, int k, const std::set<int>& levels,
                    Matrix<double>& columns) {
    for (const int level : levels) {
        // The last level gets no column, because together with the others it would add up to the
        // column of ones in base_design and leave the fit without a unique solution. Levels 1, 2
        // and 3 give columns for 1 and 2, and an individual of level 3 has 0 in both. A single
        // level gives no column.
        if (level == *levels.rbegin()) break;
        Array<double> column;
        for (const Individual* individual : sample) {
            column.push_back(individual->other_levels[k] == level ? 1.0 : 0.0);
        }
        columns.push_back(std::move(column));
    }
}

}  // namespace

std::vector<int> selected_traits(const GeneticMap& map, int whichtrait) {
    std::vector<int> traits;
    for (int t = 1; t <= map.ntraits; ++t) {
        const std::string name = trait_name(map, t);
        // A trait picked by its own number is taken whatever its name begins with. Of three
        // traits, 2 gives just the second, and 4 gives those without a leading "-".
        if (whichtrait == t || (whichtrait == 0 && name.starts_with('+')) ||
            (whichtrait > map.ntraits && !name.starts_with('-'))) {
            traits.push_back(t);
        }
    }
    return traits;
}

std::vector<int> one_trait_or_all(const GeneticMap& map, int whichtrait) {
    if (whichtrait >= 1 && whichtrait <= map.ntraits) return {whichtrait};
    std::vector<int> traits(map.ntraits);
    std::iota(traits.begin(), traits.end(), 1);
    return traits;
}

int count_analysed_traits(GeneticMap& map, int whichtrait) {
    // The names must be there before the selection, which goes by their prefix. With three unnamed
    // traits, 4 names them "+Trait_1" and so on and counts 3, while 0 names them without "+" and
    // counts none.
    if (map.trait_names.empty()) {
        const char* const prefix = whichtrait > map.ntraits ? "+Trait_" : "Trait_";
        map.trait_names = numbered_names(prefix, map.ntraits);
    }
    return static_cast<int>(selected_traits(map, whichtrait).size());
}

void code_categorical_traits(Individuals& individuals, GeneticMap& map) {
    map.other_levels = ivector(1, map.nother);
    for (Individual& individual : individuals) individual.other_levels = ivector(1, map.nother);
    for (int k = 1; k <= map.nother; ++k) {
        // The missing text is entered beforehand with 0, so meeting it adds no level.
        std::map<std::string, int> level_of{{missing_category, 0}};
        int& levels = map.other_levels[k];
        for (Individual& individual : individuals) {
            // The texts red, blue, missing, red get 1, 2, 0, 1, and the count ends at 2.
            // Individuals that are not kept are numbered too, so a level may occur in no analysed
            // individual.
            const auto [entry, is_new] =
                level_of.try_emplace(individual.other_traits[k], levels + 1);
            if (is_new) ++levels;
            individual.other_levels[k] = entry->second;
        }
    }
}

std::vector<int> covariate_traits(const GeneticMap& map) {
    std::vector<int> covariates;
    for (int k = 1; k <= map.other_names.size(); ++k) {
        if (map.other_names[k].starts_with('+')) covariates.push_back(k);
    }
    return covariates;
}

Matrix<double> covariate_columns(const GeneticMap& map, const Sample& sample) {
    Matrix<double> columns;
    for (const int k : covariate_traits(map)) {
        std::set<int> levels;
        // The levels come from the map and not from the sample, so the number of columns is the
        // same for every sample. A level that the sample lacks gives a column of zeros.
        for (int level = 1; level <= map.other_levels[k]; ++level) levels.insert(level);
        add_indicators(sample, k, levels, columns);
    }
    return columns;
}

Matrix<double> covariate_columns(const GeneticMap& map, const Sample& sample,
                                 const Sample& analysed) {
    Matrix<double> columns;
    for (const int k : covariate_traits(map)) {
        std::set<int> levels;
        for (const Individual* individual : analysed) {
            // If only levels 1 and 3 of three occur among the analysed, 3 is the last and one
            // column, for 1, remains. The columns still have one row for each individual of
            // `sample`.
            if (individual->other_levels[k] > 0) levels.insert(individual->other_levels[k]);
        }
        add_indicators(sample, k, levels, columns);
    }
    return columns;
}

bool has_covariate_labels(const GeneticMap& map, const Individual& individual) {
    // Without covariates this holds for every individual.
    return std::ranges::all_of(covariate_traits(map),
                               [&](int k) { return individual.other_levels[k] > 0; });
}

Sample labelled_individuals(const GeneticMap& map, const Individuals& individuals) {
    Sample sample;
    for (const Individual& individual : individuals) {
        if (individual.keep && has_covariate_labels(map, individual)) sample.push_back(&individual);
    }
    return sample;
}

Sample analysed_individuals(const GeneticMap& map, const Individuals& individuals, int trait) {
    Sample sample;
    for (const Individual* individual : labelled_individuals(map, individuals)) {
        if (has_value(individual->traits[trait])) sample.push_back(individual);
    }
    return sample;
}

void note_unlabelled_individuals(const GeneticMap& map, const Individuals& individuals) {
    const std::vector<int> covariates = covariate_traits(map);
    for (const Individual& individual : individuals) {
        if (!individual.keep) continue;
        for (const int k : covariates) {
            if (individual.other_levels[k] > 0) continue;
            note_trouble(
                "individuals without a covariate's label, left out of the fits",
                formatted("individual %d, %s", individual.number, map.other_names[k].c_str()));
            // One notice for an individual is enough, so only its first covariate without a label
            // is named.
            break;
        }
    }
}

int count_covariate_columns(const GeneticMap& map) {
    // An empty sample will do, as the number of columns depends on the map alone: covariates of 3
    // and 2 levels give 2 + 1 = 3. The overload that takes the analysed individuals may give
    // fewer.
    return covariate_columns(map, {}).size();
}

Matrix<double> base_design(const GeneticMap& map, const Sample& sample) {
    Matrix<double> design;
    // The mean comes first, so the covariate columns start at the second place.
    design.push_back(Array<double>(1, static_cast<int>(sample.size()), 1.0));
    for (Array<double>& column : covariate_columns(map, sample)) {
        design.push_back(std::move(column));
    }
    return design;
}

}  // namespace vintara
