// The probabilities of the QTL genotypes of an individual, given its markers in analysis codes.
//
// The work is split by what it depends on. A transition matrix belongs to an interval, what the
// markers on either side say belongs to an individual and an interval, and only the last step is
// taken for every test position, once for all individuals whose flanking markers agree.
//
// Where no genotype fits an individual's markers, as none fits calls that disagree at one place,
// its genotype there is unknown: it takes the cross's frequencies, with a notice. Loading a study
// makes such calls missing, so that this is left for what slips through.
#pragma once

#include <optional>
#include <vector>

#include "genetics/individual.h"
#include "genetics/marker_list.h"
#include "genetics/qtl_model.h"
#include "genotype/transition.h"

namespace vintara {

struct GenotypeModel {
    CrossType cross;
    Vector3 priors{};
    Array<Matrix3> propagation;   // [1..2], by the half of Design III
    Matrix<Matrix3> transitions;  // [c][m]: from marker m to marker m + 1
};

GenotypeModel create_genotype_model(const CrossType& cross, const GeneticMap& map);

// Bayes' rule for one locus, carried on to the generation that shows the trait. `right` and `left`
// are the likelihoods of the markers on each side. Nothing when the cross cannot produce them.
std::optional<Vector3> cond_prob(const Matrix3& propagation, const Vector3& prior,
                                 const Vector3& right, const Vector3& left);

// ---- At a marker ----

// Those of the individual that was typed, as a known genotype is; between markers they are those of
// the descendant that shows the trait.
Vector3 genotype_probs_given_markers(const GenotypeModel& model, const Individual& individual,
                                     int chrom, int marker);

// P(QQ) - P(qq), which for a known genotype is its code.
double expected_genotype_score(const GenotypeModel& model, const Individual& individual, int chrom,
                               int marker);

// The scores of a sample, [1..size of the sample].
Array<double> marker_scores(const GenotypeModel& model, const Sample& sample, int chrom,
                            int marker);

// ---- Between markers ----

// The likelihood of the markers from one end of an interval outward, by the genotype at that end.
struct FlankPattern {
    Vector3 left;
    Vector3 right;
    int half;        // of Design III
    int individual;  // the number of the first individual of the sample that has it
};

// What the markers of a sample say about one interval.
struct IntervalFlanks {
    bool has_left_marker = false;
    bool has_right_marker = false;
    std::vector<FlankPattern> patterns;
    std::vector<int> pattern_of;  // for each individual of the sample, its index in `patterns`
    int chrom = 0;
    int marker = 0;  // at the interval's left end
};

IntervalFlanks interval_flanks(const GenotypeModel& model, const Sample& sample,
                               const MarkerNode& node);

// A locus inside an interval: the transitions from it to the two ends.
struct PseudoMarker {
    Matrix3 to_left;
    Matrix3 to_right;
};

// The distances to the ends are in Morgans; `no_distance` stands for an unlinked end.
PseudoMarker insert_pseudo_marker(const GenotypeModel& model, double d_left, double d_right);
// At the QTL's two recombination fractions. One that is left open follows from the other and the
// length of the node's interval.
PseudoMarker insert_pseudo_marker(const GenotypeModel& model, const MarkerNode& node,
                                  const QtlRecord& qtl);

// The probabilities at the locus, one vector for each of the flanks' patterns.
std::vector<Vector3> pattern_genotype_probs(const GenotypeModel& model,
                                            const IntervalFlanks& flanks,
                                            const PseudoMarker& locus);

// The expected scores of a sample at a QTL that lies in the node's interval.
Array<double> qtl_scores(const GenotypeModel& model, const Sample& sample, const MarkerNode& node,
                         const QtlRecord& qtl);

// The classes of a mixture fit, each [1..size of the sample]. By the effective cross they are
//
//                  first   second   base
//   backcross_p1   QQ      Qq       Qq
//   backcross_p2   qq      Qq       Qq
//   inbred         QQ      Qq (0)   the rest: qq
//   selfed         QQ      Qq       the rest: qq
struct ClassPriors {
    Array<double> first;
    Array<double> second;
    Array<double> base;  // the class whose mean the fit takes as 0
};

// `priors` is resized as needed, so that a scan can fill one record again and again.
void position_genotype_probs(const GenotypeModel& model, const IntervalFlanks& flanks,
                             const PseudoMarker& locus, ClassPriors& priors);

}  // namespace vintara
