// What the console shows of a selection while it runs.
#pragma once

#include "frame/params.h"

namespace vintara {

// "Forward", "Backward" or "FB". A method without a name of its own selects forward.
const char* stepwise_method_name(int method);

class StepwiseProgress {
public:
    explicit StepwiseProgress(const ParamRecord& params) : params_(params) {}

    void start_trait(int trait);
    void start_step(int step);
    void start_recheck();
    void model_fitted();
    void too_many_parameters();

private:
    const ParamRecord& params_;
    int spinner_ = 0;
};

}  // namespace vintara
