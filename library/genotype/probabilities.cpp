/*
 * Works out genotype probabilities by walking from a locus outward through the markers on each
 * side and joining the two likelihoods with the cross's priors. create_genotype_model prepares the
 * matrices that the rest read. Between markers, interval_flanks runs once for an interval, a
 * pseudo marker is made for each position, and pattern_genotype_probs then does the work once for
 * each distinct pattern. qtl_scores and position_genotype_probs hand the results back to the
 * individuals through `pattern_of`.
 */
#include "genotype/probabilities.h"

#include <algorithm>

#include "base/notice.h"
#include "base/text.h"
#include "genetics/map_function.h"

namespace vintara {
namespace {

// As a likelihood, ones leave the other factors of cond_prob as they are, so a side without
// markers has no say.
constexpr Vector3 no_information{1.0, 1.0, 1.0};

enum Direction { leftward = -1, rightward = 1 };

// The likelihood of the markers from `marker` outward, by the genotype at `marker`. Nothing beyond
// the first fully informative marker can add to it.
Vector3 side_likelihood(const GenotypeModel& model, const Individual& individual, int chrom,
                        int marker, int code, Direction direction) {
    const Array<int>& codes = individual.markers[chrom];
    Matrix3 walk = identity3;
    // With the identity as its transition, this takes in the marker's own code without a step
    // along the map.
    multiply_transition_matrix(walk, identity3, code);
    // `code` is that of the marker last taken in, so the walk includes the first fully informative
    // marker and then stops. If the starting code is one, no step is taken.
    for (int m = marker + direction; !is_fully_informative(code) && codes.has_index(m);
         m += direction) {
        code = codes[m];
        // An interval is stored under its lower marker: the step from 5 to 4 uses entry 4, and the
        // step from 5 to 6 uses entry 5.
        multiply_transition_matrix(walk, model.transitions[chrom][std::min(m, m - direction)],
                                   code);
    }
    // Multiplying by ones sums over the genotypes at the far end of the walk.
    return matrix3_times_vector(walk, no_information);
}

int half_of(const Individual& individual) {
    // Anything but 2 counts as the first half, which keeps the result a valid index into
    // `propagation`.
    return individual.backcross == 2 ? 2 : 1;
}

// The genotype of an individual of that half whose markers say nothing.
Vector3 cross_frequencies(const GenotypeModel& model, const Matrix3& propagation) {
    // With ones on both sides the posterior is the prior itself, carried on by the propagation.
    // value() relies on priors that do not add up to 0.
    return cond_prob(propagation, model.priors, no_information, no_information).value();
}

// No genotype fits the individual's markers: its genotype is unknown, and not one that the fit
// would take by default.
Vector3 unknown_genotype(const GenotypeModel& model, const Matrix3& propagation,
                         const std::string& place) {
    note_trouble_once("places where no genotype fits an individual's markers, taken as unknown",
                      place);
    return cross_frequencies(model, propagation);
}

double score_of(const Vector3& probabilities) {
    // QQ counts 1, Qq 0 and qq -1: probabilities of 0.5, 0.3 and 0.2 give 0.3.
    return probabilities[QQ] - probabilities[qq];
}

double fraction_over(double morgans) {
    // Tested before the clamp, so that the mark for an unlinked end is not converted like a
    // distance. Other negative values count as 0.
    if (morgans == no_distance) return unlinked_fraction;
    return convert_map_distance(std::max(0.0, morgans), Conversion::morgans_to_fraction);
}

PseudoMarker pseudo_marker_at(const GenotypeModel& model, double r_left, double r_right) {
    const auto transition = [&model](double r) {
        return transition_matrix(model.cross, std::clamp(r, 0.0, unlinked_fraction));
    };
    return {transition(r_left), transition(r_right)};
}

}  // namespace

GenotypeModel create_genotype_model(const CrossType& cross, const GeneticMap& map) {
    GenotypeModel model{cross,
                        genotype_priors(cross),
                        {propagation_matrix(cross, 1), propagation_matrix(cross, 2)},
                        marker_matrix(map, Matrix3{})};
    for (int c = 1; c <= map.nchrom; ++c) {
        // A chromosome has one interval fewer than markers, so the entry of the last marker keeps
        // its initial value. That index is still needed, since interval_flanks asks for it to
        // learn whether a marker exists.
        for (int m = 1; m < map.chrom_markers[c]; ++m) {
            model.transitions[c][m] = transition_matrix(cross, map.intervals[c][m]);
        }
    }
    return model;
}

std::optional<Vector3> cond_prob(const Matrix3& propagation, const Vector3& prior,
                                 const Vector3& right, const Vector3& left) {
    Vector3 joint;
    for (const Genotype g : {QQ, Qq, qq}) joint[g] = prior[g] * (right[g] * left[g]);
    const double total = joint[QQ] + joint[Qq] + joint[qq];
    // The cross cannot give these markers. Returning nothing avoids a division by 0 and leaves the
    // substitute to the caller.
    if (total == 0.0) return std::nullopt;

    Vector3 result{};
    for (const Genotype parent : {QQ, Qq, qq}) {
        // With priors 0.5, 0.5, 0 and 0.8, 0.2, 0 from each side, the joint values are 0.32 and
        // 0.02, and the posteriors about 0.94 and 0.06.
        const double posterior = joint[parent] / total;
        // Each parent genotype hands its posterior to its descendants by its row of the matrix.
        // The identity leaves the posterior unchanged.
        for (const Genotype g : {QQ, Qq, qq}) result[g] += posterior * propagation[parent][g];
    }
    return result;
}

Vector3 genotype_probs_given_markers(const GenotypeModel& model, const Individual& individual,
                                     int chrom, int marker) {
    const int code = individual.markers[chrom][marker];
    const Vector3 left = side_likelihood(model, individual, chrom, marker, code, leftward);
    // The walk took no step, so the left side already gives the known genotype, and the right side
    // could add nothing.
    if (is_fully_informative(code)) return left;
    const Vector3 right = side_likelihood(model, individual, chrom, marker, code, rightward);
    const std::optional<Vector3> probabilities = cond_prob(identity3, model.priors, right, left);
    if (probabilities) return *probabilities;
    return unknown_genotype(
        model, identity3,
        formatted("individual %d at chromosome %d, marker %d", individual.number, chrom, marker));
}

double expected_genotype_score(const GenotypeModel& model, const Individual& individual, int chrom,
                               int marker) {
    const int code = individual.markers[chrom][marker];
    // Spares the walk for a known genotype, whose code of 1, 0 or -1 is already the score.
    if (is_fully_informative(code)) return code;
    return score_of(genotype_probs_given_markers(model, individual, chrom, marker));
}

Array<double> marker_scores(const GenotypeModel& model, const Sample& sample, int chrom,
                            int marker) {
    Array<double> scores = dvector(1, static_cast<int>(sample.size()));
    for (int i = 1; i <= scores.last(); ++i) {
        // A sample counts from 0, the scores from 1.
        scores[i] = expected_genotype_score(model, *sample[i - 1], chrom, marker);
    }
    return scores;
}

IntervalFlanks interval_flanks(const GenotypeModel& model, const Sample& sample,
                               const MarkerNode& node) {
    const int left = node.marker;
    const int right = node.marker + 1;
    // Markers count from 1, so an interval before the first has 0 on its left, and one after the
    // last has a number too high on its right. Neither is an index here.
    IntervalFlanks flanks{model.transitions[node.chrom].has_index(left),
                          model.transitions[node.chrom].has_index(right)};
    flanks.chrom = node.chrom;
    flanks.marker = node.marker;
    // Individuals whose two flanking genotypes are known share a pattern: [left][right][half].
    std::optional<int> shared[3][3][2];
    flanks.pattern_of.reserve(sample.size());
    for (const Individual* individual : sample) {
        const Array<int>& codes = individual->markers[node.chrom];
        // At a chromosome's end any known code will do: that side is never looked at.
        const int left_code = flanks.has_left_marker ? codes[left] : analysis_code::Qq;
        const int right_code = flanks.has_right_marker ? codes[right] : analysis_code::Qq;
        const int half = half_of(*individual);
        std::optional<int> own;
        // Known codes on both sides settle the two likelihoods, so such individuals can share a
        // pattern. Codes 1 and -1 in half 2 use shared[2][0][1], and there are at most 3 * 3 * 2 =
        // 18 of these. An unclear flank refers to `own`, which is empty for each individual, and
        // so always gets a new pattern.
        std::optional<int>& pattern =
            is_fully_informative(left_code) && is_fully_informative(right_code)
                ? shared[left_code + 1][right_code + 1][half - 1]
                : own;
        if (!pattern) {
            // The size before the push is the index of the new pattern. Writing through the
            // reference also fills the shared entry for later individuals.
            pattern = static_cast<int>(flanks.patterns.size());
            flanks.patterns.push_back(
                {side_likelihood(model, *individual, node.chrom, left, left_code, leftward),
                 side_likelihood(model, *individual, node.chrom, right, right_code, rightward),
                 half, individual->number});
        }
        flanks.pattern_of.push_back(*pattern);
    }
    return flanks;
}

PseudoMarker insert_pseudo_marker(const GenotypeModel& model, double d_left, double d_right) {
    return pseudo_marker_at(model, fraction_over(d_left), fraction_over(d_right));
}

PseudoMarker insert_pseudo_marker(const GenotypeModel& model, const MarkerNode& node,
                                  const QtlRecord& qtl) {
    // A negative fraction is one left open. Unless both are given, the position is worked out from
    // the offset instead.
    if (qtl.r_left >= 0.0 && qtl.r_right >= 0.0) {
        return pseudo_marker_at(model, qtl.r_left, qtl.r_right);
    }
    const double offset = qtl_offset(qtl, node);
    return insert_pseudo_marker(model, offset, node.length - offset);
}

std::vector<Vector3> pattern_genotype_probs(const GenotypeModel& model,
                                            const IntervalFlanks& flanks,
                                            const PseudoMarker& locus) {
    std::vector<Vector3> probabilities(flanks.patterns.size());
    for (std::size_t k = 0; k < probabilities.size(); ++k) {
        const FlankPattern& pattern = flanks.patterns[k];
        // The pattern holds likelihoods by the genotype at the interval's end; the transition
        // turns them into likelihoods by the genotype at the locus.
        const Vector3 left = flanks.has_left_marker
                                 ? matrix3_times_vector(locus.to_left, pattern.left)
                                 : no_information;
        const Vector3 right = flanks.has_right_marker
                                  ? matrix3_times_vector(locus.to_right, pattern.right)
                                  : no_information;
        // The result depends on the half here, which is why individuals of different halves do not
        // share a pattern.
        const Matrix3& propagation = model.propagation[pattern.half];
        const auto posterior = cond_prob(propagation, model.priors, right, left);
        probabilities[k] =
            posterior ? *posterior
                      : unknown_genotype(model, propagation,
                                         formatted("individual %d at chromosome %d, between "
                                                   "markers %d and %d",
                                                   pattern.individual, flanks.chrom, flanks.marker,
                                                   flanks.marker + 1));
    }
    return probabilities;
}

Array<double> qtl_scores(const GenotypeModel& model, const Sample& sample, const MarkerNode& node,
                         const QtlRecord& qtl) {
    const IntervalFlanks flanks = interval_flanks(model, sample, node);
    const std::vector<Vector3> probabilities =
        pattern_genotype_probs(model, flanks, insert_pseudo_marker(model, node, qtl));
    Array<double> scores;
    for (const int pattern : flanks.pattern_of) scores.push_back(score_of(probabilities[pattern]));
    return scores;
}

void position_genotype_probs(const GenotypeModel& model, const IntervalFlanks& flanks,
                             const PseudoMarker& locus, ClassPriors& priors) {
    const CrossCode cross = effective_cross(model.cross);
    const bool is_backcross = cross == CrossCode::backcross_p1 || cross == CrossCode::backcross_p2;
    std::vector<Vector3> classes = pattern_genotype_probs(model, flanks, locus);
    for (Vector3& p : classes) {
        // From here on the three places mean first, second and base class, no longer genotypes. In
        // a backcross the last two both hold Qq, so they need not add up to 1: in backcross_p2, 0,
        // 0.7, 0.3 becomes 0.3, 0.7, 0.7.
        p = {cross == CrossCode::backcross_p2 ? p[qq] : p[QQ], p[Qq], is_backcross ? p[Qq] : p[qq]};
    }
    const int n = static_cast<int>(flanks.pattern_of.size());
    // The three arrays are sized together, so one test covers them. Old values may stay in place,
    // as the loop overwrites every entry.
    if (priors.first.size() != n) priors = {dvector(1, n), dvector(1, n), dvector(1, n)};
    for (int i = 1; i <= n; ++i) {
        // `pattern_of` counts from 0 and the priors from 1.
        const auto [first, second, base] = classes[flanks.pattern_of[i - 1]];
        priors.first[i] = first;
        priors.second[i] = second;
        priors.base[i] = base;
    }
}

}  // namespace vintara
