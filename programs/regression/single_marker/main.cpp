// Kolvane tests every marker for linkage to a trait, by regression on that marker alone.
#include "base/notice.h"
#include "frame/run.h"
#include "frame/scan_messages.h"
#include "frame/study.h"
#include "genetics/traits.h"
#include "regression/single_marker/options.h"
#include "regression/single_marker/results_file.h"

namespace vintara {
namespace {

// A marker has an interaction column with each indicator, and its slope.
void note_untested_markers(const GeneticMap& map, int trait, const RegressionWork& work,
                           std::span<const CovariateResult> results) {
    // With 2 indicators this is 3, the total that the first note gives after "of".
    const int marker_columns = work.indicators.size() + 1;
    // The results carry no chromosome or marker number. They are matched by order alone, so there
    // must be one for each marker of the map, in map order.
    auto result = results.begin();
    for (int c = 1; c <= map.nchrom; ++c) {
        for (int m = 1; m <= map.chrom_markers[c]; ++m, ++result) {
            const std::string place = formatted("trait %d, chromosome %d, marker %d", trait, c, m);
            if (result->dependent_columns > 0) {
                note_trouble(
                    "markers whose fit with the covariates leaves out interaction or "
                    "slope columns that depend on the others",
                    formatted("%s: %d of %d columns", place.c_str(), result->dependent_columns,
                              marker_columns));
            }
            // This is tested apart from the dependent columns, so one marker can appear in both
            // notes.
            if (!result->lacks_slope) continue;
            note_trouble(
                "markers that get LR(M) 0, as a covariate's last level cannot carry their slope",
                place);
        }
    }
}

void note_constant_markers(const GeneticMap& map, int trait,
                           std::span<const SimpleResult> results) {
    // The step to the next result stands in the loop header, so that the `continue` below cannot
    // put results and markers out of step.
    auto result = results.begin();
    for (int c = 1; c <= map.nchrom; ++c) {
        for (int m = 1; m <= map.chrom_markers[c]; ++m, ++result) {
            if (!result->lacks_variance) continue;
            note_trouble(
                "markers without variance, whose column depends on the mean's and gets LR 0",
                formatted("trait %d, chromosome %d, marker %d", trait, c, m));
        }
    }
}

// Returns the number of fits that met trouble.
int test_markers(const ParamRecord& params, const GeneticMap& map, const Predictors& predictors,
                 int trait, const Array<double>& values, OutputFile& file) {
    // The trait must be taken on the very rows of the work record, or its values would be paired
    // with the scores of other individuals.
    const RegressionWork work = create_regression_work(predictors, rows_with_value(values));
    const StandardTrait y = trait_on_rows(values, work.rows);
    // Without indicators there is no covariate to fit, and the section gets the simple model's
    // table of b0, b1 and F. Otherwise it gets the table of p values for the marker and its
    // interactions.
    if (work.indicators.empty()) {
        const MarkerScan scan = simple_regression_scan(work, y);
        write_simple_regression_results(params, map, trait, scan.results, file);
        note_constant_markers(map, trait, scan.results);
        return scan.trouble;
    }
    const MarkerScan scan = covariate_regression_scan(work, y);
    write_covariate_regression_results(params, map, trait, scan.results, file);
    const int base_columns = 1 + work.indicators.size();  // the mean's and the indicators
    // The basis keeps only columns that add something to those before them. With 3 indicators
    // there are 4 base columns, and a basis of 3 means that 1 was dependent.
    note_dependent_covariates(trait, base_columns - work.base.columns.size(), base_columns);
    note_untested_markers(map, trait, work, scan.results);
    return scan.trouble;
}

void analyse_trait(const ParamRecord& params, const Study& study, const Predictors& predictors,
                   int trait, OutputFile& file) {
    // These are the same labelled individuals, in the same order, as in the predictors' columns,
    // so index i means one person in both.
    const Array<double> values =
        values_of_trait(labelled_individuals(study.map, study.individuals), trait);
    // The section is already in the file by now; a count above zero only adds a message to the
    // log.
    if (const int trouble = test_markers(params, study.map, predictors, trait, values, file)) {
        log_text(params, formatted("\n\nHad trouble doing the linear regression of data from "
                                   "%s...\nerrorlevel = %4d\n",
                                   params.ifile.c_str(), trouble));
    }
    // Flushed before the permutations, which can take long, so that the trait's results need not
    // wait for them in a buffer.
    flush_file(file);
    if (!wants_permutation_test(params)) return;
    // The values go in with their missing ones, since these are shuffled too.
    const MarkerPermutations test =
        permute_trait(predictors, values, params.permutations,
                      [&](int p) { show_progress(params, "\nNow on Permutation %d", p); });
    show_progress(params, "\nFinished permutation test for trait %d, now writing results.\n",
                  trait);
    // Written before the next trait's section is begun, so that the appendix directly follows the
    // section it belongs to.
    write_permutation_appendix(study.map, test, file);
}

void road(Run& run) {
    ParamRecord& params = run.params;
    const char* const data = params.ifile.c_str();
    const Study study = load_study(params, Analysis::at_markers,
                                   {formatted("Had trouble reading n from %s\n", data),
                                    formatted("Had trouble reading the data from %s\n", data)});
    note_unlabelled_individuals(study.map, study.individuals);
    // The marker scores are built once and serve every trait. Only the indicators change, which is
    // why this is not const.
    Predictors predictors = predictors_of(study);
    const std::vector<int> traits = one_trait_or_all(study.map, params.whichtrait);

    // Opened once for the whole run, so the header comes once, ahead of all sections.
    OutputFile file = append_with_header(run, leading_dash_as_standard_output(params.lrfile),
                                         FileType::single_marker_results);
    for (const int trait : traits) {
        // A trait without a name is announced by its number.
        const std::string name = trait_name(study.map, trait);
        show_progress(params, "\nNow processing trait %s",
                      (name.empty() ? std::to_string(trait) : name).c_str());
        // Only between sections: three traits get two form feeds, and a single trait gets none.
        if (trait != traits.front()) write_form_feed(file);
        // Must come before the analysis, which would otherwise use the indicators of the trait
        // before.
        set_indicators(predictors, study, trait);
        analyse_trait(params, study, predictors, trait, file);
    }
    close_file(file);
}

}  // namespace
}  // namespace vintara

int main(int argc, char** argv) {
    return vintara::run_program(vintara::kolvane, vintara::road, argc, argv);
}
