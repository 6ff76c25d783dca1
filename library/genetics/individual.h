// The individuals of a data set, and the two codings of their marker genotypes.
#pragma once

#include <string>
#include <vector>

#include "base/array.h"
#include "base/input_file.h"
#include "genetics/genetic_map.h"

namespace vintara {

// Genotypes as they are read, simulated and written. A is the first parent's allele.
namespace stored_code {
inline constexpr int aa = 0;
inline constexpr int aA = 1;  // the two phases of the heterozygote; readers give this one
inline constexpr int Aa = 2;
inline constexpr int AA = 3;
inline constexpr int not_AA = 10;  // dominant markers
inline constexpr int not_aa = 12;
inline constexpr int missing = -1;  // as is every code not named here
inline constexpr int untyped = -2;  // of a new individual
}  // namespace stored_code

// Genotypes after recode_marker_codes. A known genotype's code is its additive score.
namespace analysis_code {
inline constexpr int QQ = 1;
inline constexpr int Qq = 0;
inline constexpr int qq = -1;
inline constexpr int not_QQ = -2;
inline constexpr int not_qq = 2;
inline constexpr int missing = -3;
}  // namespace analysis_code

constexpr bool is_fully_informative(int code) {
    return code >= analysis_code::qq && code <= analysis_code::QQ;
}

inline constexpr double missing_trait = -1000001.0;
inline constexpr const char* missing_category = ".";

constexpr bool has_value(double trait_value) {
    return trait_value > -1000000.0;
}

// The marks by which people say that a value is missing, whatever the format.
bool is_missing_mark(std::string_view token);

// Whether the token is a number or such a mark, and so no name or remark.
bool looks_like_value(std::string_view token);

// The value of a trait token in any data-set format: missing unless it is a finite number above
// -1000000. A token that does not look like a value is noted, and so is a number at or below that.
double parse_trait_value(const InputFile& file, std::string_view token);

struct Individual {
    Matrix<int> markers;              // [chromosome][marker]
    Array<double> traits;             // [1..ntraits]
    Array<std::string> other_traits;  // [1..nother], as text
    Array<int> other_levels;          // [1..nother], see code_categorical_traits
    std::string name;                 // may be empty
    int number = 0;                   // its place in the data set, which reordering does not change
    bool keep = true;                 // false leaves it out of analyses and of written data sets
    int backcross = 1;                // the half of Design III, 1 or 2

    // Of simulated individuals only.
    Matrix<int> qtl_genotypes;     // [trait][QTL of that trait]
    Array<double> genetic_values;  // [1..ntraits]
};

using Individuals = Array<Individual>;

// The individuals that take part in an analysis, in the order of its rows.
using Sample = std::vector<const Individual*>;

// n individuals of the map's shape, with every genotype, trait and category missing.
Individuals alloc_individuals(int n, const GeneticMap& map);

Sample kept_individuals(const Individuals& individuals);
Sample individuals_with_value(const Individuals& individuals, int trait);

// [1..size of the sample]
Array<double> values_of_trait(const Sample& sample, int trait);

// Whether a stored code holds a genotype. Every other code stands for a missing one.
bool is_genotype(int stored);

// From stored codes to analysis codes, and back.
void recode_marker_codes(Matrix<int>& genotypes);
void restore_marker_codes(Matrix<int>& genotypes);

namespace marker_class {
inline constexpr int codominant = 0;
inline constexpr int a_dominant = -1;
inline constexpr int A_dominant = 1;
inline constexpr int sparsely_typed = -99;
}  // namespace marker_class

// Fills the map's marker_type from the stored codes.
void classify_markers(const Individuals& individuals, GeneticMap& map);

// Moves the individuals that lack the trait to the end, each by an exchange with the last one not
// yet placed, and returns the number that have it.
int move_missing_trait_last(int trait, Individuals& individuals);

}  // namespace vintara
