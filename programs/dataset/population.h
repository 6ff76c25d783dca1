// The lines of a simulation, and the crosses between them that make up each design.
#pragma once

#include <string>

#include "dataset/genome.h"
#include "dataset/phenotypes.h"
#include "genetics/cross.h"

namespace vintara {

struct PopulationLine {
    std::string name;
    Individuals individuals;
};

// The numbers of the founder lines.
inline constexpr int p1_line = 1;
inline constexpr int p2_line = 2;
inline constexpr int f1_line = 3;

struct Population {
    CrossType cross;
    GeneticMap map;  // with the model's number of traits
    QtlModel model;
    Genome genome;
    Environment environment;
    Array<PopulationLine> lines;  // in the order in which they were made
};

// The founder lines alone. The QTL must lie on the map, which must have the model's traits.
Population create_population(const CrossType& cross, const GeneticMap& map, const QtlModel& model,
                             const Environment& environment);

enum class Mating {
    random,  // each child has a random parent from either line
    selfed,  // each child has one random parent; the two lines are the same
};

// Adds a line of n children of the lines with those numbers, with their phenotypes.
void add_line(Population& population, const std::string& name, int first, int second, Mating mating,
              int n);

// Adds a line of n for every generation of the population's cross; the last is the data set.
void add_lines_of_design(Population& population, int n);

// How many lines that makes.
double count_lines_of_design(const CrossType& cross);

}  // namespace vintara
