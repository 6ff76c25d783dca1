// Bootstrap and jackknife. Each analysis reads the running sums from one file and writes them,
// with its own statistics added, to another.
#pragma once

#include "frame/run.h"
#include "interval/background.h"

namespace vintara {

// Adds one analysis of the data set as it is: drawing the sample, and moving the second file to the
// name of the first between two steps, are left to the calling script.
void run_bootstrap_step(const Run& run, const Scan& scan);

// Leaves out each individual in turn, going on from where an earlier run stopped.
void run_jackknife(const Run& run, const Scan& scan);

}  // namespace vintara
