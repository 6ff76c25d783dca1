#pragma once

#include "frame/run.h"
#include "interval/background.h"

namespace vintara {

// Scans shuffled trait values until the files hold `permutations` repetitions. A count of 1 adds
// one repetition of the data as they are, for scripts that shuffle the data set themselves.
void run_permutation_test(Run& run, const Scan& scan);

}  // namespace vintara
