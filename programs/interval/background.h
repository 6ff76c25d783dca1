// From the results of earlier analyses to the background of a trait.
#pragma once

#include <string>

#include "interval/cofactors.h"

namespace vintara {

// The analysis of one trait.
struct Scan {
    const Study& study;
    // Those of the run, with this trait and with the model and `nbp` that the background allows.
    ParamRecord params;
    Background background;
    std::string remark;  // for the console: what the stepwise ranks allow
};

// Reads what the model needs. Without single-marker results or ranks, the scan falls back to
// interval mapping.
Scan prepare_scan(const Study& study, const ParamRecord& params, int trait);

}  // namespace vintara
