// A study on disk and in memory, and models to fit to it.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "multiple_interval/fit.h"
#include "support/files.h"
#include "support/maximise.h"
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

// The genotype code of QTL l, counted from 0, in a row of multilocus genotypes.
int genotype_at(MultilocusCode code, int l);

// The log-likelihood of a model of at most two QTL, written out as a mixture for a maximiser
// that knows nothing of EM. a holds the additive coefficients of QQ, Qq and qq; p the mean, the
// logarithm of the variance, and the effects a1, a2, aa, d1, ad, da, dd, of which the last may
// be left out as 0.
double mixture_likelihood(const MultilocusGenotypes& rows, const std::vector<double>& y,
                          const Vector3& a, Point p);

// As in "1A 1D 2A 1x2AD".
std::string terms_of(const MimModel& model);

// The text of a model file for one trait, from the values of its "-l" and "-i" lines.
std::string model_text(const std::vector<std::string>& loci,
                       const std::vector<std::string>& interactions = {});

}  // namespace vintara::test
