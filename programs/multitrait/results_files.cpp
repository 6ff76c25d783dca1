/*
 * Writes the results of a scan as text, one file for the joint analysis and one for each analysed
 * trait. One index k, with joint first, picks the file, the row and the trait alike. The headers
 * open the files and begin a section, rows are then added position by position, and closing ends
 * the section, so the calls must come in that order. Titles and columns are chosen in separate
 * places by the same test, and have to be changed together.
 */
#include "multitrait/results_files.h"

#include "frame/multitrait_files.h"

namespace vintara {
namespace {

using namespace hypothesis_code;

// The joint file has effect columns only for the two GxE tests, since only their second fit has
// effects common to all traits.
struct ColumnTitles {
    int test;
    const char* of_joint_file;
    const char* of_trait_file;
};

// Each title starts with the ratio of the main fit to H0, which write_multitrait_row prints for
// any test; the rest must keep the order of write_joint_columns and write_trait_columns.
constexpr ColumnTitles column_titles[] = {
    {h1_h0, " LR(H1:H0) ", " LR(H1:H0)       a    "},
    {h1_gxe, " LR(H1:H0)  LR( GxE )       a      ", " LR(H1:H0)  LR( GxE )       a "},
    {h3_h0, " LR(H3:H0) ", " LR(H3:H0)       a3         d3     "},
    {h3_h1, " LR(H3:H0)  LR(H3:H1)  LR(H1:H0) ",
     " LR(H3:H0)  LR(H3:H1)  LR(H1:H0)      a3        d3         a1"},
    {h3_h2, " LR(H3:H0)  LR(H3:H2)  LR(H2:H0) ",
     " LR(H3:H0)  LR(H3:H2)  LR(H2:H0)      a3        d3         d2"},
    {h3_gxe, " LR(H3:H0)  LR( GxE )      a         d      ",
     " LR(H3:H0)  LR( GxE )       a3        d3 "},
};

// The lines of a head that say whose results follow: those of the k-th analysed trait, or of all.
void write_trait_lines(const GeneticMap& map, const Array<int>& traits, int k, OutputFile& file) {
    if (k != joint) {
        print(file, "\n-trait      %6d      Trait : %s", traits[k],
              trait_name(map, traits[k]).c_str());
        return;
    }
    print(file, "\n-traits     %6d      Number of Traits in Joint Analysis", traits.size());
    print(file, "\n-Names ");
    for (const int trait : traits) {
        print(file, "\n\t %d   %s", trait, trait_name(map, trait).c_str());
    }
}

void write_head(const ParamRecord& params, const GeneticMap& map, const Array<int>& traits, int k,
                OutputFile& file) {
    print(file, "\n#  The position is from the left telomere on the chromosome");
    print(file, "\n-window     %6.2f      Window size for model 6", params.window);
    // In model 6 this is the number of ranked markers found, not what the user asked for; main
    // restores that only after the files are closed.
    print(file, "\n-background %6d      Background parameters in model 6", params.nbp);
    print(file, "\n-Model      %6d      Model number", params.Model);
    write_trait_lines(map, traits, k, file);
    print(file, "\n-cross      %6s      Cross", params.Thecross.c_str());
    print(file, "\n-ihypo      %6d      Hypothesis test", params.hypothesis);
    print(file, "\n# Chromosome   Marker   MarkerName  Position   ");
    for (const ColumnTitles& titles : column_titles) {
        // Compared by test and not by raw code, so codes 1 and 10, which share a test, get the
        // same titles.
        if (titles.test != multitrait_test(params.hypothesis)) continue;
        write_text(file, k == joint ? titles.of_joint_file : titles.of_trait_file);
    }
    // Opens the section of rows that close_multitrait_files ends with -e.
    print(file, "\n-s");
}

// `separator` stands between the two numbers that take the place of a missing marker name.
void write_interval(const GeneticMap& map, const MarkerNode& node, char separator,
                    OutputFile& file) {
    print(file, "\n     %-5d      %-5d", node.chrom, node.marker);
    if (map.marker_names.empty() || node.marker == left_flank) {
        // Marker 3 of chromosome 2 becomes Marker2.3 in the joint file and Marker2_3 in that of a
        // trait.
        print(file, " Marker%d%c%d", node.chrom, separator, node.marker);
    } else {
        print(file, " %12s", marker_name(map, node.chrom, node.marker).c_str());
    }
}

// The effects come from the second fit, as the main fit sets none for the joint row. Tests without
// a second fit add nothing here.
void write_joint_columns(int test, const MultitraitRow& row, OutputFile& file) {
    if (test == h1_gxe) {
        print(file, " %10.4f %10.*f ", row.main_to_second, effect_decimals, row.second.additive);
    } else if (test == h3_h1 || test == h3_h2) {
        print(file, " %10.4f %10.4f", row.main_to_second, row.second_to_null);
    } else if (test == h3_gxe) {
        print(file, " %10.4f %10.*f %10.*f", row.main_to_second, effect_decimals,
              row.second.additive, effect_decimals, row.second.dominance);
    }
}

// Here a and d are the trait's own effects from the main fit, even for a GxE test, whose common
// effects appear in the joint file.
void write_trait_columns(int test, const MultitraitRow& row, OutputFile& file) {
    const auto [a, d] = row.main;
    if (test == h1_h0) {
        print(file, " %10.*f", effect_decimals, a);
    } else if (test == h1_gxe) {
        print(file, " %10.4f %10.*f", row.main_to_second, effect_decimals, a);
    } else if (test == h3_h1 || test == h3_h2) {
        // The last column is the effect that the smaller model has: a under H1, d under H2.
        print(file, " %10.4f %10.4f %10.*f %10.*f %10.*f", row.main_to_second, row.second_to_null,
              effect_decimals, a, effect_decimals, d, effect_decimals,
              test == h3_h1 ? row.second.additive : row.second.dominance);
    } else if (test == h3_gxe) {
        print(file, " %10.4f  %10.*f %10.*f", row.main_to_second, effect_decimals, a,
              effect_decimals, d);
    } else if (shows_both_effects(test)) {
        print(file, " %10.*f %10.*f", effect_decimals, a, effect_decimals, d);
    }
}

}  // namespace

MultitraitFiles write_multitrait_headers(const Run& run, const GeneticMap& map,
                                         const Array<int>& traits) {
    // All are opened first, so that one which cannot be leaves no unfinished section in the others.
    MultitraitFiles results{run.params.hypothesis};
    for (int k = joint; k <= traits.last(); ++k) {
        // Files are stored by k but named by trait number: with traits 2 and 5 analysed, index 2
        // is the file of trait 5.
        const int number = k == joint ? joint_results : traits[k];
        results.files.push_back(append_output(multitrait_file_name(run.params.emfile, number)));
    }
    for (int k = joint; k <= traits.last(); ++k) {
        write_output_header(run.origin, FileType::multitrait_results, results.files[k]);
        write_head(run.params, map, traits, k, results.files[k]);
    }
    return results;
}

void write_multitrait_row(MultitraitFiles& results, const GeneticMap& map, const MarkerNode& node,
                          double position, const Array<MultitraitRow>& rows) {
    for (int k = joint; k <= rows.last(); ++k) {
        OutputFile& file = results.files[k];
        write_interval(map, node, k == joint ? '.' : '_', file);
        print(file, " %10.7f %10.4f", position, rows[k].main_to_null);
        const auto write_columns = k == joint ? write_joint_columns : write_trait_columns;
        write_columns(multitrait_test(results.hypothesis), rows[k], file);
        // Flushed at each position, so that a long scan which stops early still leaves the rows
        // computed so far.
        flush_file(file);
    }
}

void close_multitrait_files(MultitraitFiles& results) {
    for (OutputFile& file : results.files) {
        // Rows begin with a line break and do not end with one, so the end mark has to supply its
        // own.
        print(file, "\n-e\n");
        close_file(file);
    }
}

}  // namespace vintara
