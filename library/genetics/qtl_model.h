// A genetic model: the QTL of every trait, and the interactions between them.
#pragma once

#include <array>
#include <optional>
#include <set>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "base/array.h"
#include "genetics/marker_list.h"

namespace vintara {

struct QtlRecord {
    int chrom = 0;
    int marker = 0;  // at the left end of its interval
    // Recombination fractions to the two ends of the interval. The one that does not fix the
    // position may be left open as -1. In a table of estimates they hold the position in cM and
    // the test statistic.
    double r_left = 0.0;
    double r_right = 0.0;
    double additive = 0.0;
    double dominance = 0.0;
    int trait = 0;
    // Of an estimate: variance explained by the QTL and by the whole fit, and the normality
    // statistic of the residuals.
    double r2 = 0.0;
    double tr2 = 0.0;
    double s = 0.0;
    int line = 0;  // of the model file that gives the QTL, for its messages; 0 for none
};

// AD is the additive effect of the first QTL with the dominance effect of the second.
enum class Interaction { AA, AD, DA, DD };
inline constexpr std::array all_interactions{Interaction::AA, Interaction::AD, Interaction::DA,
                                             Interaction::DD};

const char* interaction_name(Interaction type);
std::optional<Interaction> parse_interaction(std::string_view name);

// The same interaction with its two QTL exchanged.
Interaction mirrored(Interaction type);

// The interactions among the k QTL of one trait, [1..k][1..k], or empty when it has none. For QTL
// j < l, AA and AD stand at [l][j], DD and DA at [j][l].
struct Epistasis {
    Matrix<double> epi_aa_dd;
    Matrix<double> epi_ad_da;
};

struct QtlModel {
    Array<int> qtl_per_trait;    // [1..ntraits]
    Array<QtlRecord> qtls;       // trait by trait
    Array<Epistasis> epistasis;  // [1..ntraits]
    // The traits that the model file gives a block, with their "-number". A file may leave traits
    // out, as Ombrisk's, which holds those that it analysed. Empty for a model made in memory.
    std::set<int> listed_traits;
};

// A model with those numbers of QTL, each with its trait set and all else 0.
QtlModel alloc_qtl_records(const Array<int>& qtl_per_trait);

// Element j - 1 is QTL j of the trait.
std::span<QtlRecord> qtls_of_trait(QtlModel& model, int trait);
std::span<const QtlRecord> qtls_of_trait(const QtlModel& model, int trait);

// Between two different QTL of the trait, numbered from 1 and given in either order.
double epistatic_effect(const QtlModel& model, int trait, int first, int second, Interaction type);
void set_epistatic_effect(QtlModel& model, int trait, int first, int second, Interaction type,
                          double effect);

// The fraction that fixes the QTL's position: to the marker on its left, or in a left flanking
// stretch to the one on its right.
double fraction_to_marker(const QtlRecord& qtl);

// Morgans from the left end of the QTL's interval, whose node is given.
double qtl_offset(const QtlRecord& qtl, const MarkerNode& node);

// Puts the QTL into the node's interval. The offset is held within the interval.
void set_qtl_position(QtlRecord& qtl, const MarkerNode& node, double offset);

// Settles where the model's QTL lie before a program puts them to use. The fraction to the marker
// fixes the place; the file from which the QTL came is refused when its interval is not on the map,
// or when that fraction stands for no distance. Inside an interval between two markers, the other
// fraction may be left open as -1, and then the first must put the QTL inside the interval. Where
// both are given but no place in the interval fits them, the QTL keeps the place of the first, or
// the right marker where that lies beyond it, the fractions are set to match, and the user is told:
// a map whose function changed since the model was made does that. Elsewhere the fraction to the
// marker must put the QTL inside its stretch. Fractions are taken to be rounded to four decimals,
// as the programs write them, and stay as they are where they fit to that rounding.
void settle_qtl_positions(std::span<QtlRecord> qtls, const MarkerList& list,
                          const std::string& path);
void settle_qtl_position(QtlRecord& qtl, const MarkerList& list, const std::string& path);

// A QTL of a model as a locus of the background: at its own place in its interval, so that its
// genotype scores are its own, also where other QTL share the interval.
struct BackgroundQtl {
    QtlRecord qtl;
    const MarkerNode* interval = nullptr;  // into the list that the QTL were placed on
    double position = 0.0;                 // Morgans from the chromosome's first node
};

// Every one of the QTL, in their order, once their places are settled (the QTL are changed where
// their fractions disagree). Each stands for itself: two in one interval are two loci.
std::vector<BackgroundQtl> place_background_qtls(std::span<QtlRecord> qtls, const std::string& path,
                                                 const MarkerList& list);

}  // namespace vintara
