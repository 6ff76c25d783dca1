/*
 * Builds test studies and fits their models independently of the programs. A simulated cross is
 * written and loaded again, the individuals with complete labels and a trait value form the
 * sample, and the design made from the label texts goes to the QR fit. The sample holds pointers
 * into the study, which must therefore outlive it.
 */
#include "regression/refit.h"

#include <algorithm>

#include "numeric/kernels.h"
#include "numeric/qr.h"
#include "numeric/special_functions.h"

namespace vintara::test {

SimulatedCross incomplete_cross(const std::string& cross, int traits) {
    SimulatedCross study = simulate_cross({.cross = cross,
                                           .individuals = 70,
                                           .traits = traits,
                                           .qtls = {{1, 12.0, {1.2}, {0.6}}, {2, 35.0, {-0.8}}},
                                           .missing_markers = 0.1});
    for (int i = 1; i <= study.individuals.last(); i += 9) {
        // Trait 1 is missing in individuals 2, 11, ..., 65 and trait 2 in 3, 12, ..., 66, so the
        // traits lack different individuals. As 64 + t must not pass 70, there can be at most six
        // traits.
        for (int t = 1; t <= traits; ++t) study.individuals[i + t].traits[t] = missing_trait;
    }
    return study;
}

void add_covariates(SimulatedCross& study) {
    add_category(study, "+sex", {"f", "m", "m"});
    add_category(study, "cage", {"1", "2", "3", "4", "5"});
    add_category(study, "+site", {"north", "south", ".", "west"});
}

Study written_study(const SimulatedCross& study) {
    write_study(study);
    ParamRecord params = create_params();
    params.Verbosity = verbosity::silent;
    return load_study(params, Analysis::at_markers, {});
}

std::vector<int> labelled_numbers(const Study& study) {
    std::vector<int> numbers;
    for (const Individual& individual : study.individuals) {
        bool is_labelled = true;
        for (int k = 1; k <= study.map.other_names.last(); ++k) {
            // A category without the plus sign is no covariate, and a missing text there excludes
            // nobody.
            if (study.map.other_names[k].starts_with('+') && individual.other_traits[k] == ".") {
                is_labelled = false;
            }
        }
        if (is_labelled) numbers.push_back(individual.number);
    }
    return numbers;
}

Sample analysed_sample(const Study& study, int trait) {
    Sample sample;
    for (const int i : labelled_numbers(study)) {
        // The number serves as an index, so individuals have to be numbered by their place.
        if (has_value(study.individuals[i].traits[trait])) sample.push_back(&study.individuals[i]);
    }
    return sample;
}

Matrix<double> covariate_design(const Study& study, const Sample& sample) {
    Matrix<double> design;
    design.push_back(Array<double>(1, static_cast<int>(sample.size()), 1.0));
    for (int k = 1; k <= study.map.other_names.last(); ++k) {
        if (!study.map.other_names[k].starts_with('+')) continue;
        std::vector<std::string> texts;
        for (const Individual& individual : study.individuals) {
            const std::string& text = individual.other_traits[k];
            if (text != "." && std::ranges::find(texts, text) == texts.end()) texts.push_back(text);
        }
        // The last text is the reference, absorbed by the mean. The sexes f and m give one column,
        // and the sites north, south and west give two. Adding 1 on the left keeps an empty list
        // from wrapping below zero.
        for (std::size_t level = 0; level + 1 < texts.size(); ++level) {
            Array<double> column;
            for (const Individual* individual : sample) {
                column.push_back(individual->other_traits[k] == texts[level] ? 1.0 : 0.0);
            }
            design.push_back(std::move(column));
        }
    }
    return design;
}

double refitted_rss(const Matrix<double>& design, const Array<double>& y) {
    const Array<double> residuals = qr_least_squares(design, y, 1e-10).residuals;
    return dot_product(residuals, residuals);
}

double f_tail(double f, int df, int residual_df) {
    // With f = 8, df = 2 and residual_df = 10, F is 4 and the tail is BETAI(5, 1, 10/18) = 0.053.
    // A term that explains nothing can give an f at or just below zero through rounding, hence the
    // 1.
    return f > 0.0 ? BETAI(residual_df / 2.0, df / 2.0, residual_df / (residual_df + f)) : 1.0;
}

}  // namespace vintara::test
