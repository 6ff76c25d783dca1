// Genotype frequencies of a cross, and how the genotype changes along a chromosome.
#pragma once

#include <array>
#include <span>

#include "genetics/cross.h"

namespace vintara {

// The genotype classes, as indices of every vector and matrix here. Q is the first parent's allele.
enum Genotype { QQ, Qq, qq };

using Vector3 = std::array<double, 3>;
using Matrix3 = std::array<Vector3, 3>;  // by rows

inline constexpr Matrix3 identity3{{{1, 0, 0}, {0, 1, 0}, {0, 0, 1}}};

Vector3 matrix3_times_vector(const Matrix3& m, const Vector3& v);
// c += a b
void add_matrix3_product(Matrix3& c, const Matrix3& a, const Matrix3& b);

// Whether the routines below are defined for the cross. They give zeros where they are not.
bool has_genotype_probabilities(const CrossType& cross);

Vector3 genotype_priors(const CrossType& cross);

// Whether the genotyped individuals of the cross can show a marker genotype, given in analysis
// codes: aa cannot in B1, Aa cannot among inbred lines. A missing code always can, and so can a
// dominant one when either of its genotypes can. Where the routines here are not defined, every
// code can.
bool can_produce(const CrossType& cross, int code);

// Whether one genotype that the cross can produce fits every code, as it must for markers at one
// place, between which no crossover can fall.
bool can_produce_together(const CrossType& cross, std::span<const int> codes);

// Entry [i][j] is the probability of genotype j at a locus, given genotype i at one that lies a
// recombination fraction r away. Rows of classes that the cross lacks are 0.
Matrix3 transition_matrix(const CrossType& cross, double r);

// Generation t >= 2 of selfing from the F1, and a test cross of generation t >= 1 to a parent.
Matrix3 selfing_transition_matrix(double r, int t);
Matrix3 test_cross_transition_matrix(double r, int t, TestCross parent);

// m = m t, without the genotypes that the analysis code of the far locus rules out.
void multiply_transition_matrix(Matrix3& m, const Matrix3& t, int code);

// For a trait measured on descendants of the genotyped individuals: entry [i][j] is the
// probability of a descendant's genotype j given the individual's i. `half` is that of Design III.
Matrix3 propagation_matrix(const CrossType& cross, int half);

}  // namespace vintara
