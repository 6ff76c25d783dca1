// The searches that add QTL and dominance effects. An addition stays when it lowers the criterion
// by more than the parameter lodmim. Each fit starts from the effects that the last one left.
#pragma once

#include <optional>
#include <vector>

#include "multiple_interval/fit.h"
#include "multiple_interval/work_code.h"

namespace vintara {

struct ProfilePoint {
    const MarkerNode* node;
    double offset;  // cM from the left end of that interval
    double ic;      // of the model with a further QTL here; may be failed_criterion
};

// One pass over the intervals that hold no QTL.
struct Profile {
    int initial_terms = 0;
    double initial_ic = 0.0;
    std::vector<ProfilePoint> points;
    bool has_added_qtl = false;
};

// Adds a QTL at the best position, if that is good enough. Nothing when the model has as many QTL
// as it may have.
std::optional<Profile> search_new_qtl(MimModel& model, QtlSearch kind, MimWork& work);

// Gives a dominance effect to the QTL that gains most from one; false when none gains enough.
bool search_dominance(MimModel& model, MimWork& work);

// Either search, until it adds nothing more.
void search_more_qtl(MimModel& model, QtlSearch kind, MimWork& work);

}  // namespace vintara
