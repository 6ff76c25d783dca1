// From the curves of interval mapping to their peaks.
#pragma once

#include <vector>

#include "frame/interval_files.h"
#include "genetics/qtl_model.h"

namespace vintara {

// The curve of one chromosome in one section of the results file.
struct emnode {
    int trait = 0;
    int chrom = 0;
    bool has_two_effects = false;  // the layout of the rows
    std::vector<ResultRow> rows;
};

// The hypothesis codes 1, 2 and 3 number the tests of a two-effect row; this gives their full code.
int full_hypothesis_code(int hypothesis);

// Where a row holds what an estimate needs.
struct ResultColumns {
    int lr;
    int r2;
    int tr2;
    int normality;
    int additive;
    int dominance;
};

ResultColumns select_result_columns(bool has_two_effects, int hypothesis);

// The rows above the threshold after which the curve falls or ends, having risen or begun. Of a
// level top it is the last. Each record has the position in cM and the likelihood ratio.
std::vector<QtlRecord> emnode_QTLs(const emnode& node, int hypothesis, double threshold);

}  // namespace vintara
