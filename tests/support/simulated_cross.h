// Data with planted QTL, from a simulation that shares no code with Tambrel.
#pragma once

#include <string>
#include <vector>

#include "genetics/cross.h"
#include "genetics/individual.h"

namespace vintara::test {

// With x = 1, 0, -1 for QQ, Qq, qq it adds additive * x to a trait, and dominance to that of Qq.
struct PlantedQtl {
    int chrom = 1;
    double centimorgans = 0.0;      // from the first marker
    std::vector<double> additive;   // by trait; 0 for the traits beyond
    std::vector<double> dominance;  // the same
};

struct CrossDesign {
    std::string cross = "B1";  // B1, B2, SF2 or RI0
    int individuals = 100;
    int chromosomes = 2;
    int markers = 5;        // on each, under Haldane's function and without flanking stretches
    double spacing = 10.0;  // cM
    int traits = 1;
    std::vector<PlantedQtl> qtls;
    double noise = 1.0;              // standard deviation, about a mean of 10
    double noise_correlation = 0.0;  // between any two traits
    double missing_markers = 0.0;    // their share
    unsigned seed = 1;
};

struct SimulatedCross {
    CrossType cross;
    GeneticMap map;
    Individuals individuals;  // in stored codes; qtl_genotypes[1][j] is x at planted QTL j
};

SimulatedCross simulate_cross(const CrossDesign& design);

struct MarkerPlace {
    int individual;
    int chrom;
    int marker;
};

// A copy of the study with a genotype that the cross cannot produce at each place: aa in B1, AA in
// B2 and Aa in RI0. There the study itself becomes missing. In an F2 both stay as they are.
SimulatedCross with_impossible_genotypes(SimulatedCross& study,
                                         const std::vector<MarkerPlace>& places);

// Writes vintara.map and vintara.cro.
void write_study(const SimulatedCross& study);

// Gives the individuals a further categorical trait, going round its levels.
void add_category(SimulatedCross& study, const std::string& name,
                  const std::vector<std::string>& levels);

}  // namespace vintara::test
