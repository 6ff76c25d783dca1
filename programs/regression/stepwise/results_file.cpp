/*
 * Writes the section of one trait: a heading, the degrees of freedom in the numerator, and a table
 * of the ranked markers. Ranks converted from peaks share the layout with stepwise results but
 * differ in heading, column titles, last column and end mark.
 */
#include "regression/stepwise/results_file.h"

#include "genetics/stepwise_file.h"
#include "regression/stepwise/progress.h"

namespace vintara {

void write_stepwise_section(const MarkerList& list, const StepwiseDesign& design, int method,
                            int trait, OutputFile& file) {
    const bool is_converted = method == stepwise_method::converted_peaks;
    if (is_converted) {
        print(file, "\n#\n-Emtoran  analysis converted to ranks for -trait %d", trait);
    } else {
        print(file, "\n#\n-%s Stepwise regression analysis for -trait %d",
              stepwise_method_name(method), trait);
    }
    print(file, "\n# %d DOF in the numerator: The given DOF is for the denominator...\n",
          design.df);
    write_stepwise_table_start(is_converted
                                   ? "Chromosome    Marker      WhichQTL     LRStat      Model"
                                   : "Chromosome    Marker      Rank         F-Stat      DOF",
                               file);
    // Rows follow the order of the list, not that of the ranks. A rank of zero or less marks a
    // node that was not ranked.
    for (const MarkerNode& node : list) {
        if (node.rank <= 0) continue;
        // The blank keeps a very large F apart from the rank.
        print(file, "\n%10d%10d%10d %14.5f%10d", node.chrom, node.marker, node.rank, node.value1,
              is_converted ? design.trait.y.size() : static_cast<int>(node.value2));
    }
    write_stepwise_table_end(is_converted ? "              -end  ranks" : "              -end",
                             file);
}

}  // namespace vintara
