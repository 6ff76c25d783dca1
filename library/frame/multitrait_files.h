// What Pelloran, which writes the multitrait results, and Sardeen, which reads them, agree on.
#pragma once

#include <string>

#include "frame/params.h"

namespace vintara {

// The file of the joint results is named like that of a trait with this number.
inline constexpr int joint_results = 0;

// `start` is as in "vintara.em".
inline std::string multitrait_file_name(const std::string& start, int trait) {
    return start + std::to_string(trait);
}

// The test that a hypothesis code asks for. Two codes name the test of additive effects.
constexpr int multitrait_test(int hypothesis) {
    return hypothesis == hypothesis_code::plain ? hypothesis_code::h1_h0 : hypothesis;
}

// Whether the results give each trait the additive and the dominance effect of H3.
constexpr bool shows_both_effects(int hypothesis) {
    return hypothesis > hypothesis_code::h1_gxe;
}

}  // namespace vintara
