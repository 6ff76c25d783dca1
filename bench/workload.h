// The inputs of the benchmark, under the default names in the current directory.
#pragma once

#include <string>

namespace vintara::bench {

// Each of three traits has one QTL on each of the first chromosomes; unless the environmental
// variance is given, together they explain a quarter of its variance.
struct Workload {
    std::string cross;
    int individuals = 500;
    int chromosomes = 10;
    int markers = 21;  // on each chromosome
    int spacing = 5;   // cM
    int qtls = 4;
    double additive = 1.0;
    double dominance = 0.25;
    double environmental_variance = 0.0;

    double total_markers() const { return chromosomes * markers; }
    double positions() const { return chromosomes * (markers - 1) * spacing; }  // at -d 1
};

// Writes the map and the model, and has Tambrel simulate the data set.
void simulate(const Workload& workload);

// Makes that share of the data set's genotypes missing.
void blank_genotypes(double share);

}  // namespace vintara::bench
