// From the fits of a test position to the statistics of its row.
#pragma once

#include "interval/ecm.h"

namespace vintara {

struct SiteStatistics {
    Array<double> stats;  // [1..statistics_per_site], see one_effect and two_effects
    int failed_fits = 0;
};

// At the position whose priors the work record holds. With Detail::main_test_only, nothing but
// that test and the effects of its fit may be used.
SiteStatistics site_statistics(RegressionWork& work, Detail detail);

}  // namespace vintara
