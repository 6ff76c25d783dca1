// Confirming the terms of a model by dropping each of them alone.
#pragma once

#include <vector>

#include "multiple_interval/fit.h"
#include "multiple_interval/work_code.h"

namespace vintara {

struct DropTest {
    ModelTerm term;  // as it stood when it was dropped; delta_ic is the result of the test
    double reduced_ic = 0.0;
};

struct DropTable {
    Confirmation kind;
    double full_ic = 0.0;
    std::vector<DropTest> tests;
};

// Tests the terms of that kind. A QTL is dropped with its dominance effect; one with an epistatic
// term is not tested.
DropTable test_terms_table(MimModel& model, Confirmation kind, MimWork& work);

// Removes the table's weakest term, if losing it costs less than the parameter lodmim.
bool drop_weakest_term(MimModel& model, const DropTable& table, const ParamRecord& params);

}  // namespace vintara
