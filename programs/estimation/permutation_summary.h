#pragma once

#include <optional>
#include <string>
#include <vector>

#include "frame/interval_files.h"

namespace vintara {

// The test whose threshold is in force.
struct PermutationTest {
    std::string path;  // of its comparisonwise file
    SectionHead head;
};

// Writes the experimentwise significance levels of a permutation test of the record's model and
// trait to the log, and makes the one of the record's `size` its `siglevel`; a -S that the user
// gave is noted. Without such a test, the files of any other are noted. A test that was not made
// on `scan`, the record's trait as the run cuts it (rows in the order of the walk), is noted and
// not used.
std::optional<PermutationTest> summarise_permutations(ParamRecord& params, bool is_threshold_given,
                                                      const std::vector<ResultRow>& scan);

}  // namespace vintara
