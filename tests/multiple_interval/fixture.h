// A study on disk and in memory, and models to fit to it.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "multiple_interval/fit.h"
#include "support/files.h"
#include "support/simulated_cross.h"

namespace vintara::test {

class MimTest : public InScratchFolder {
protected:
    // Writes the study, reads it as a run does, and gives the work record of its first trait.
    MimWork& load(const SimulatedCross& simulated);

    // QTL 1, 2, ... at those places, each with an A term of effect 0.
    MimModel model_at(const std::vector<PlantedQtl>& places) const;

    // cM from the chromosome's first node.
    double position_of(const ModelQtl& qtl) const;

    std::string log_so_far();

private:
    Study study_;
    OutputFile log_;
    std::optional<MimWork> work_;
};

// The genotype of planted QTL j: 1, 0 or -1.
inline int score(const Individual& individual, int j) {
    return individual.qtl_genotypes[1][j];
}

// As in "1A 1D 2A 1x2AD".
std::string terms_of(const MimModel& model);

// The text of a model file for one trait, from the values of its "-l" and "-i" lines.
std::string model_text(const std::vector<std::string>& loci,
                       const std::vector<std::string>& interactions = {});

}  // namespace vintara::test
