/*
 * Prints how the terms of a model share out the variance of a trait. The model summary comes
 * first, then the matrix as variances, the same matrix divided by the phenotypic variance, and
 * last a table with a row for each term. The covariances are indexed from 1 and model.terms from
 * 0, so row a belongs to terms[a - 1]. The components must therefore have been calculated for this
 * same model, with its terms in the same order.
 */
#include "multiple_interval/variance_report.h"

#include "genetics/map_function.h"
#include "multiple_interval/results_file.h"
#include "numeric/kernels.h"

namespace vintara {
namespace {

// The matrix is written twice: as variances, and as shares of the phenotypic variance.
enum class Scale { variance, r2 };

int matrix_width(const MimModel& model) {
    // Each cell and column head takes 13 characters, and the rest covers the row head. Three terms
    // give a rule of 51. A change to the width of a cell must be made here, in the heads and in
    // the blank cells too.
    return 13 * static_cast<int>(model.terms.size()) + 12;
}

// A term's own variance, and half of what it has in common with each of the others.
double column_sum(const VarianceComponents& components, int c) {
    // Adds up the full row, not the column as printed. With variances 4 and 9 and a covariance of
    // 1, the sums are 5 and 10. The printed second column holds 2 and 9, yet both ways the total
    // is 15.
    return sum_vector(components.covariances[c]);
}

void write_cell(double variance, Scale scale, const VarianceComponents& components,
                OutputFile& file) {
    // Shares have a fixed number of decimals, while variances depend on the units of the trait and
    // so use significant digits. The shares need a phenotypic variance other than zero.
    if (scale == Scale::r2) {
        print(file, " %12.4f", variance / components.phenotypic);
    } else {
        print(file, " %12.4g", variance);
    }
}

void write_column_heads(const MimModel& model, OutputFile& file) {
    print_rule(file, '-', matrix_width(model));
    print_rule(file, '-', matrix_width(model));
    print(file, "\nQTL(s) Type");
    for (const ModelTerm& term : model.terms) {
        if (is_epistatic(term)) {
            print(file, "   %3dx%3d   ", term.qtl, term.qtl2);
        } else {
            print(file, "     %3d     ", term.qtl);
        }
    }
    print_rule(file, '-', matrix_width(model));
}

void write_row_head(const ModelTerm& term, OutputFile& file) {
    if (is_epistatic(term)) {
        print(file, "\n%3dx%3d.%2s", term.qtl, term.qtl2, term_type_name(term.type));
    } else {
        print(file, "\n%3d    .%2s", term.qtl, term_type_name(term.type));
    }
}

// The upper triangle, where a cell off the diagonal holds twice the covariance.
void write_matrix(const MimModel& model, const VarianceComponents& components, Scale scale,
                  OutputFile& file) {
    const int k = components.covariances.size();
    write_column_heads(model, file);
    for (int a = 1; a <= k; ++a) {
        write_row_head(model.terms[a - 1], file);
        // Blank cells stand in for the lower triangle, so that the diagonal falls under its own
        // column head.
        for (int c = 1; c < a; ++c) print(file, "             ");
        for (int c = a; c <= k; ++c) {
            // The doubled cell stands for both (a, c) and (c, a), as the lower triangle is not
            // printed.
            write_cell((c == a ? 1.0 : 2.0) * components.covariances[a][c], scale, components,
                       file);
        }
    }
    print_rule(file, '-', matrix_width(model));
    print(file, "\n  Sum     ");
    for (int c = 1; c <= k; ++c) write_cell(column_sum(components, c), scale, components, file);
    print(file, "\nTotal     ");
    write_cell(components.genetic, scale, components, file);
    if (scale == Scale::r2) print(file, "\n\n");
    print_rule(file, '*', matrix_width(model));
}

// cM from the chromosome's first node.
double qtl_position(const QtlRecord& record, const MarkerList& list) {
    // The QTL's interval must be in the list, since the result is dereferenced without a test.
    const MarkerNode& node = *find_interval_node(list, record.chrom, record.marker);
    return centimorgans_per_morgan * node.position + offset_in_centimorgans(record, node);
}

// A pair has no single position, so its row leaves those columns blank and gives the term's own
// delta_ic. Other rows give the lod stored with the QTL, so its additive and dominance rows show
// the same figure.
void write_estimate(const MimModel& model, const ModelTerm& term, double r2, const MarkerList& list,
                    OutputFile& file) {
    if (is_epistatic(term)) {
        print(file, "\n%3dx%-3d         %2s                               %10.4f", term.qtl,
              term.qtl2, term_type_name(term.type), term.delta_ic);
    } else {
        const auto& [number, record, lod] = find_qtl(model, term.qtl);
        print(file, "\n%3d             %2s      %4d  %4d  %12.4f %10.4f", number,
              term_type_name(term.type), record.chrom, record.marker, qtl_position(record, list),
              lod);
    }
    // Completes the line that either branch left open. A share of 0.125 is shown as 12.5.
    print(file, "  %12.4f     %12.1f", term.effect, 100.0 * r2);
}

void write_estimates(const MimModel& model, const VarianceComponents& components,
                     const MarkerList& list, OutputFile& file) {
    constexpr int width = 100;
    print(file, "\n\n\t        Estimates of QTL positions, effects and interactions ");
    print_rule(file, '-', width);
    print_rule(file, '-', width);
    print(file,
          "\nQTL(pair)     Type     Chrom.  Marker   Position     dIC         Effect"
          "            Effect (%%)");
    print_rule(file, '-', width);
    int a = 0;
    for (const ModelTerm& term : model.terms) {
        // The index is raised before use, so the first term takes column 1. With sums of 5 and 10
        // and a phenotypic variance of 20, the terms get 25 and 50 percent. Negative covariances
        // can make a share negative.
        write_estimate(model, term, column_sum(components, ++a) / components.phenotypic, list,
                       file);
    }
    print_rule(file, '-', width);
    print(file, "\n\n");
}

}  // namespace

void write_variance_report(const MimModel& model, const VarianceComponents& components,
                           const MimWork& work, OutputFile& file) {
    const double phenotypic = components.phenotypic;
    const double genetic = components.genetic;
    write_model_summary(model, "We use this model for the Variance-Covariance matrix.", work, file);
    print(file, "\n\n\tThis is the Variance-Covariance Matrix.\n");
    // The residual is what the genetic part leaves over: 20 and 15 give 5, and later the shares
    // 0.75 and 0.25.
    print(
        file,
        "\nPhenotypic Variance: %12.4g\nGenetic Variance:    %12.4g\nResidual Variance:   %12.4g\n",
        phenotypic, genetic, phenotypic - genetic);
    write_matrix(model, components, Scale::variance, file);
    print(file, "\n\n\tHere are the R2 values \n");
    print(file, "\nGenetic:  %12.4f\nResidual: %12.4f\n", genetic / phenotypic,
          (phenotypic - genetic) / phenotypic);
    write_matrix(model, components, Scale::r2, file);
    write_estimates(model, components, work.study.list, file);
}

}  // namespace vintara
