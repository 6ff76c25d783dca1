/*
 * Writes the sections of the single-marker results file and the permutation appendix. Each kind of
 * section has an opening, its model, a table head, one row for each marker and closing rules. The
 * two kinds share the helpers for these parts and differ in the model text and the columns.
 * Results come without marker numbers, so the rows rely on their being in map order.
 */
#include "regression/single_marker/results_file.h"

#include "genetics/traits.h"

namespace vintara {
namespace {

// Begins with a line break because it completes the sentence that the section opening leaves
// unfinished.
constexpr const char* simple_explanation =
    "\n\t\t y = b0 + b1 x + e"
    "\n The results below give the estimates for b0, b1 and the F statistic"
    "\n for each marker. The F statistic is for the hypothesis that the marker"
    "\n is unlinked to the quantitative trait. The column headed by PR is the"
    "\n probability that the trait is unlinked to the marker.  Significance at"
    "\n the 5%, 1%, 0.1% and 0.01% levels are indicated by *, **, *** and"
    "\n ****, respectively.  LR is -2log(L0/L1).\n";

constexpr const char* covariate_explanation =
    "\n The results in the last two columns below give the Likelihood ratio (LR)"
    "\n test statsitics and the p values for the above model."
    "\n The middle two columns give p values for the Marker+interaction and Interaction terms."
    "\n   For each marker,   significance at"
    "\n the 5%, 1%, 0.1% and 0.01% levels are indicated by *, **, *** and"
    "\n ****, respectively. The LR is -2log(L0/L1).\n";

// Readers locate the rows by counting rules, so a change to any count here or in the callers moves
// the table for them.
void write_rules(int count, OutputFile& file) {
    constexpr int width = 78;
    for (int i = 0; i < count; ++i) print_rule(file, '-', width);
}

void write_section_opening(const ParamRecord& params, OutputFile& file) {
    print(file, "\n\n\tThis output is based on the map in (%s)\n", params.map.c_str());
    print(file, "\tAnd the data in (%s)\n\n", params.ifile.c_str());
    print(file, "\n\t\tSample Size............%10d\n\n", params.nn);
    print(file, "\nThis analysis fits the data to the simple linear regression model");
}

// A covariate's name begins with "+", which serves as the plus sign of its term.
void write_covariate_models(const GeneticMap& map, OutputFile& file) {
    print(file, "\n\t\t y = b0 + b1 x ");
    // A covariate named "+sex" prints as "+sex + x*sex ": its own term, then its interaction with
    // the marker, where the plus sign is cut off.
    for (const int k : covariate_traits(map)) {
        const std::string& name = map.other_names[k];
        print(file, "%s + x*%s ", name.c_str(), name.substr(1).c_str());
    }
    print(file, "+ e\nVersus the null model \n\t\t y = b0 ");
    // The null model keeps the covariates and drops both the marker and its interactions.
    for (const int k : covariate_traits(map)) print(file, "%s ", map.other_names[k].c_str());
    print(file, "+ e");
}

void write_table_head(const GeneticMap& map, int trait, const char* titles, OutputFile& file) {
    // A map without trait names skips this line, and the number below still identifies the trait.
    if (!map.trait_names.empty()) {
        print(file, "\tThis trait is: %s, and ", map.trait_names[trait].c_str());
    }
    print(file, "\n-t %4d is the number of trait being analyzed.", trait);
    // These two rules and the one below the titles make three, so the rows start after the third.
    write_rules(2, file);
    print(file, "\n\n   Chrom.  Marker%s", titles);
    write_rules(1, file);
}

// The levels are nested, so the stars add up: p = 0.005 prints one for 0.05 and one for 0.01, and
// p = 0.05 itself prints none.
void write_stars(double p, OutputFile& file) {
    if (p < 0.05) print(file, " *");
    for (const double level : {0.01, 0.001, 0.0001}) {
        if (p < level) print(file, "*");
    }
}

// Calls write_row(chromosome, marker, item) with the items in map order.
template <typename Items, typename Writer>
void write_marker_rows(const GeneticMap& map, const Items& items, Writer write_row) {
    // Nothing checks the length here: the caller must supply an item for every marker of the map.
    // A chromosome without markers uses up none.
    auto item = items.begin();
    for (int c = 1; c <= map.nchrom; ++c) {
        for (int m = 1; m <= map.chrom_markers[c]; ++m) write_row(c, m, *item++);
    }
}

}  // namespace

void write_form_feed(OutputFile& file) {
    print(file, "\n\f");
}

void write_simple_regression_results(const ParamRecord& params, const GeneticMap& map, int trait,
                                     std::span<const SimpleResult> results, OutputFile& file) {
    write_section_opening(params, file);
    // Written as plain text because it contains percent signs, which `print` would take for
    // conversions.
    write_text(file, simple_explanation);
    write_table_head(map, trait, "     b0         b1           LR       F(1,n-2)      pr(F)", file);
    write_marker_rows(map, results, [&file](int c, int m, const SimpleResult& r) {
        print(file, "\n%6d  %6d  %9.3f  %9.3f  %11.3f %11.3f  %11.3f", c, m, r.b0, r.b1, r.lr, r.f,
              r.p);
        // The stars follow the last column, on the same line, since each row starts its own line
        // and does not end it.
        write_stars(r.p, file);
    });
    // The first of these is the fourth rule, which ends the rows.
    write_rules(2, file);
    print(file, "\n");
}

void write_covariate_regression_results(const ParamRecord& params, const GeneticMap& map, int trait,
                                        std::span<const CovariateResult> results,
                                        OutputFile& file) {
    write_section_opening(params, file);
    write_covariate_models(map, file);
    write_text(file, covariate_explanation);
    write_table_head(map, trait, "  pr(M+M*F)   pr(M*F)       LR(M)      pr(M)", file);
    write_marker_rows(map, results, [&file](int c, int m, const CovariateResult& r) {
        print(file, "\n%6d  %6d    %9.6f  %9.6f  %11.3f  %9.6f  ", c, m, r.p_mmf, r.p_mf, r.lr_m,
              r.p_m);
        // The stars rate pr(M) alone; a small p value of the interaction in the middle columns
        // earns none.
        write_stars(r.p_m, file);
    });
    write_rules(2, file);
    print(file, "\n\n");
}

// Needs at least one permutation, as the counts are divided by their number. The text lines begin
// with "#", which sets them apart from the rows of counts.
void write_permutation_appendix(const GeneticMap& map, const MarkerPermutations& test,
                                OutputFile& file) {
    print(file, "\n#\n# Performed %d permutations of the phenotypes and genotypes",
          test.permutations);
    print(file, "\n# Here are the comparisonwise counts of permuted test statistics\n");
    print(file, "\n#Chrom Mark MarkerName Cnts Pval");
    write_marker_rows(map, test.counts, [&](int c, int m, int count) {
        // Without marker names in the map the column stays blank, and the two numbers identify the
        // marker.
        const char* const name = map.marker_names.empty() ? "" : marker_name(map, c, m).c_str();
        // The p value is the share of permutations that exceeded the observed statistic: 37 of
        // 1000 give 0.037, printed as 0.04.
        print(file, "\n %4d %4d %10s %4d %6.2f", c, m, name, count,
              static_cast<double>(count) / test.permutations);
    });
    print(file, "\n# Here are the experimentwise significance levels for different sizes");
    // Unlike the counts, which belong to one marker each, these thresholds come from the largest
    // statistic in each permutation and so hold for the genome as a whole.
    for (const auto& [alpha, threshold] : test.levels) {
        print(file, "\n# Permutation significance level for alpha = %s : %7.4f", alpha, threshold);
    }
    print(file, "\n#end of shuffling results\n#\n");
}

}  // namespace vintara
