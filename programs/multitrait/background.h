// The loci that stand in the design for the rest of the genome: the ranked markers of model 6, or
// the estimated QTL of model 7.
#pragma once

#include <optional>
#include <vector>

#include "frame/study.h"
#include "genetics/qtl_model.h"
#include "genetics/window.h"
#include "multitrait/work.h"

namespace vintara {

struct BackgroundLocus {
    int chrom = 0;
    double position = 0.0;         // Morgans from the chromosome's first node
    Matrix<double> scores;         // [1..effects][1..n]: additive, then dominance if there is any
    std::optional<QtlRecord> qtl;  // in model 7
};

using Background = std::vector<BackgroundLocus>;

// Every locus that may serve, from the results that the model draws on. Model 6 takes the ranked
// markers of all analysed traits and sets nbp to their number, for the heads of the results;
// without any it becomes model 3, with a notice.
Background load_background(ParamRecord& params, Study& study, const MultitraitWork& work);

// The loci that serve while a QTL is sought inside the window.
std::vector<const BackgroundLocus*> choose_background(const Background& background,
                                                      const Window& window);

}  // namespace vintara
