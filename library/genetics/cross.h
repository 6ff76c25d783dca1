// The experimental cross, and its name.
#pragma once

#include <optional>
#include <string>

namespace vintara {

enum class CrossCode {
    unknown = 0,
    backcross_p1 = 1,  // B1
    backcross_p2 = 2,  // B2
    selfed = 3,        // SF; the F2 is SF2
    random_mated = 4,  // RF
    inbred = 5,        // RI
    four_allele = 6,   // SV
};

enum class TestCross {
    none = 0,
    to_p1 = 1,
    to_p2 = 2,
    to_line = 3,
    design_iii = 12,
};

// The generations of recombinant inbred lines that name a mating scheme. Any other stands for
// doubled haploids.
inline constexpr int inbred_by_selfing = 1;
inline constexpr int inbred_by_sib_mating = 2;

// The share of such lines that are recombinant between two loci with recombination fraction r.
double inbred_line_fraction(double r, int generation);

struct CrossType {
    std::string Thecross = "B1";  // the name, as it was given
    CrossCode cross = CrossCode::backcross_p1;
    int cross_gen = 0;
    TestCross test_cross = TestCross::none;  // SVt holds its t here: the parent whose markers count
    int test_cross_gen = 0;
    // The family: for a test cross, that of its tester (backcross_p1 for Design III).
    CrossCode cross_kind = CrossCode::unknown;
    int genotype_classes = 0;

    // The name that was given, when it is of no documented form and may be misread.
    std::optional<std::string> odd_name;
};

// The cross of that name, as in B1, B23, SF2, RF3, RI1, SV2, T(B1)SF3 and T(D3)SF2. A name with an
// unknown first letter means B1; an unknown S name, or a test cross without ")", gives `unknown`.
CrossType parse_cross_type(const std::string& name);

// The documented name of what the fields say; B1 for an unknown cross.
std::string standard_cross_name(const CrossType& cross);

// The same, for what a message says to the user: Design III keeps the form it was given in,
// T(B3)SF2 or T(D3)SF2.
std::string cross_name_as_given(const CrossType& cross);

// The name under which a data set records the cross: the one given, or, when that is of no
// documented form, the name of the cross it was read as. Every later reader then takes the same
// cross, without the notice that the odd name drew when it was given.
std::string recorded_cross_name(const CrossType& cross);

// Whether the individuals come from a cross back to one of the parents after some generations.
bool is_test_cross_to_parent(const CrossType& cross);

// The code that says which genotype classes there are: backcross_p1 has QQ and Qq, backcross_p2
// has Qq and qq, inbred has QQ and qq, and selfed stands for every cross that has all three.
CrossCode effective_cross(const CrossType& cross);

// Whether a QTL has a dominance effect besides the additive one.
bool has_dominance(const CrossType& cross);

}  // namespace vintara
