/*
 * Parses the short name of a cross into the fields of a CrossType and builds names back from those
 * fields. parse_cross_type lowercases the name, known_cross picks a helper by the first character,
 * and the result is checked by writing its standard name and comparing. The parser and
 * standard_cross_name must therefore change together, or a valid form is marked as odd. Character
 * positions count from 1 in the parsing helpers.
 */
#include "genetics/cross.h"

#include <algorithm>
#include <climits>
#include <string_view>

#include "base/text.h"

namespace vintara {
namespace {

// The number that starts at the k-th character; 0 when there is none.
int number_from(std::string_view text, std::size_t k) {
    // The clamp keeps substr from throwing on a short name: "sf2" with k = 3 reads 2, and "r" with
    // k = 3 reads an empty text, hence 0.
    return leading_int(text.substr(std::min(k - 1, text.size())));
}

CrossType plain_cross(CrossCode code, int generation) {
    const bool has_three_classes = code == CrossCode::selfed || code == CrossCode::random_mated;
    return {.cross = code,
            .cross_gen = generation,
            .cross_kind = code == CrossCode::unknown ? CrossCode::backcross_p1 : code,
            .genotype_classes = has_three_classes ? 3 : 2};
}

CrossType backcross(std::string_view name) {
    const bool is_to_p1 = nth_character(name, 2) == '1';
    // The digit test tells a missing generation, which means 1, from the 0 that number_from would
    // give: "b2" is generation 1 and "b23" generation 3.
    return plain_cross(is_to_p1 ? CrossCode::backcross_p1 : CrossCode::backcross_p2,
                       is_digit(nth_character(name, 3)) ? number_from(name, 3) : 1);
}

CrossType four_allele_cross(int generation) {
    CrossType cross = plain_cross(CrossCode::four_allele, generation);
    // SV1 and SV2 thereby also satisfy the tests for to_p1 and to_p2 in the functions below.
    cross.test_cross = static_cast<TestCross>(generation);
    return cross;
}

// "t(tester)line", in lower case.
CrossType test_cross(std::string_view name) {
    const std::size_t closing = name.find(')');
    if (closing == std::string_view::npos) return plain_cross(CrossCode::unknown, 0);
    const std::string_view line = name.substr(closing + 1);
    const bool is_selfed = line.starts_with('s');
    const char tester = nth_character(name, 4);

    // Starts as a backcross to get that family and two genotype classes, which T(B1) and Design
    // III keep; the code of the line itself is set next.
    CrossType cross = plain_cross(CrossCode::backcross_p1, number_from(line, 3));
    cross.cross = is_selfed ? CrossCode::selfed : CrossCode::random_mated;
    cross.test_cross_gen = is_selfed ? 1 : 0;
    if (tester == '1') {
        cross.test_cross = TestCross::to_p1;
    } else if (tester == '2' || !is_selfed) {
        cross.test_cross = TestCross::to_p2;
        cross.cross_kind = CrossCode::backcross_p2;
    } else if (tester == '3') {
        cross.test_cross = TestCross::design_iii;
        // One generation beyond the line's own, so T(D3)SF2 gets 3. The min keeps the sum from
        // overflowing at INT_MAX.
        cross.test_cross_gen = std::min(cross.cross_gen, INT_MAX - 1) + 1;
    } else {
        cross.test_cross = TestCross::to_line;
        // In "t(sf3)sf2" the fourth character is "f", which leads here, and the tester's
        // generation 3 starts at the fifth.
        cross.test_cross_gen = number_from(name, 5);
        cross.cross_kind = CrossCode::selfed;
        cross.genotype_classes = 3;
    }
    return cross;
}

std::optional<CrossType> known_cross(std::string_view name) {
    const char second = nth_character(name, 2);
    const int generation = number_from(name, 3);
    switch (nth_character(name, 1)) {
        case '1':
        case '2': return plain_cross(static_cast<CrossCode>(leading_int(name)), 1);
        // A bare 3 is the F2, hence generation 2.
        case '3': return plain_cross(static_cast<CrossCode>(leading_int(name)), 2);
        case 'b': return backcross(name);
        case 's':
            if (second == 'f') return plain_cross(CrossCode::selfed, generation);
            if (second == 'v') return four_allele_cross(generation);
            return plain_cross(CrossCode::unknown, 0);
        case 'r':
            return plain_cross(second == 'f' ? CrossCode::random_mated : CrossCode::inbred,
                               generation);
        case 't': return test_cross(name);
        default: return std::nullopt;
    }
}

std::string tester_prefix(const CrossType& cross) {
    switch (cross.test_cross) {
        case TestCross::to_p1: return "T(B1)";
        case TestCross::to_p2: return "T(B2)";
        case TestCross::design_iii: return "T(D3)";
        case TestCross::to_line: return formatted("T(SF%d)", cross.test_cross_gen);
        default: return "";
    }
}

// `name` is in lower case. Some crosses have a second name besides the standard one.
bool is_documented_name(std::string name, const CrossType& cross) {
    if (name == "1" || name == "2" || name == "3" || name == "b11" || name == "b21") return true;
    // T(B3) is a second spelling of T(D3), the one that standard_cross_name writes. Only the local
    // copy of the name changes.
    if (name.starts_with("t(b3)")) name[2] = 'd';
    return name == lowercase_string(standard_cross_name(cross));
}

}  // namespace

// With r = 0.1, selfing gives 0.2 / 1.2 = 0.167, sib mating 0.4 / 1.6 = 0.25, and any other
// generation r itself. Unlinked loci stay at 0.5 in all three.
double inbred_line_fraction(double r, int generation) {
    if (generation == inbred_by_selfing) return 2.0 * r / (1.0 + 2.0 * r);
    if (generation == inbred_by_sib_mating) return 4.0 * r / (1.0 + 6.0 * r);
    return r;
}

CrossType parse_cross_type(const std::string& name) {
    const std::string lower = lowercase_string(name);
    const std::optional<CrossType> known = known_cross(lower);
    CrossType cross = known.value_or(backcross("b1"));
    // For an unknown first letter Thecross keeps its default "B1", and the name given survives
    // only in odd_name.
    if (known) cross.Thecross = name;
    if (!is_documented_name(lower, cross)) cross.odd_name = name;
    return cross;
}

std::string standard_cross_name(const CrossType& cross) {
    const int t = cross.cross_gen;
    switch (cross.cross) {
        case CrossCode::backcross_p1: return t == 1 ? "B1" : formatted("B1%d", t);
        case CrossCode::backcross_p2: return t == 1 ? "B2" : formatted("B2%d", t);
        case CrossCode::selfed: return tester_prefix(cross) + formatted("SF%d", t);
        case CrossCode::random_mated: return tester_prefix(cross) + formatted("RF%d", t);
        case CrossCode::inbred:
            // Other generations are all written as 0, so "RI5" does not match its standard name
            // RI0 and counts as odd.
            return formatted("RI%d", t == inbred_by_selfing || t == inbred_by_sib_mating ? t : 0);
        case CrossCode::four_allele: return formatted("SV%d", t);
        default: return "B1";
    }
}

std::string cross_name_as_given(const CrossType& cross) {
    std::string name = standard_cross_name(cross);
    if (cross.test_cross == TestCross::design_iii &&
        lowercase_string(cross.Thecross).starts_with("t(b3)")) {
        name[2] = 'B';
    }
    return name;
}

std::string recorded_cross_name(const CrossType& cross) {
    return cross.odd_name ? cross_name_as_given(cross) : cross.Thecross;
}

bool is_test_cross_to_parent(const CrossType& cross) {
    return cross.test_cross == TestCross::to_p1 || cross.test_cross == TestCross::to_p2;
}

CrossCode effective_cross(const CrossType& cross) {
    // The tester is asked before the line: T(B1)SF3 has the code selfed, but its classes are those
    // of a backcross. Design III and T(SF3)SF2 fall through to selfed, and so have dominance.
    if (cross.test_cross == TestCross::to_p1) return CrossCode::backcross_p1;
    if (cross.test_cross == TestCross::to_p2) return CrossCode::backcross_p2;
    return cross.cross == CrossCode::random_mated ? CrossCode::selfed : cross.cross;
}

bool has_dominance(const CrossType& cross) {
    return effective_cross(cross) == CrossCode::selfed;
}

}  // namespace vintara
