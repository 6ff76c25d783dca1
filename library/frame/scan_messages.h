// What Emtoran and Pelloran tell their user while they scan.
#pragma once

#include "genetics/qtl_model.h"

namespace vintara {

// The console line that names a background QTL at verbosity 2.
void show_background_qtl(const QtlRecord& qtl);

// The console message of a failed fit.
void report_failed_fit();

// For the notice: that many fits failed at `offset` Morgans into the node's interval.
void note_failed_fits(const MarkerNode& node, double offset, int count);

}  // namespace vintara
