/*
 * Refits a model without each term of one kind in turn, then removes the term whose loss costs
 * least. The tests also change the model, as its terms take the results and the effects of the
 * refits. A removal makes the table out of date, so the next one needs a new table.
 */
#include "multiple_interval/drop_tests.h"

#include <algorithm>

namespace vintara {
namespace {

bool is_tested(const MimModel& model, const ModelTerm& term, Confirmation kind) {
    switch (kind) {
        case Confirmation::qtl:
            return term.type == TermType::A && count_epistatic_terms_of_qtl(model, term.qtl) == 0;
        case Confirmation::dominance: return term.type == TermType::D;
        default: return is_epistatic(term);
    }
}

const char* removal_mark(Confirmation kind) {
    if (kind == Confirmation::qtl) return "-";
    return kind == Confirmation::dominance ? "d" : "e";
}

}  // namespace

DropTable test_terms_table(MimModel& model, Confirmation kind, MimWork& work) {
    DropTable table{kind, fit_model(model, work)};
    for (ModelTerm& term : model.terms) {
        if (!is_tested(model, term, kind)) continue;
        const double reduced_ic = fit_without(model, term, work);
        term.delta_ic = reduced_ic - table.full_ic;
        table.tests.push_back({term, reduced_ic});
    }
    return table;
}

bool drop_weakest_term(MimModel& model, const DropTable& table, const ParamRecord& params) {
    // With full_ic 100 and reduced criteria 103 and 101, the second term costs 1 and goes if
    // lodmim exceeds 1. An empty table removes nothing.
    const auto weakest = std::ranges::min_element(table.tests, {}, &DropTest::reduced_ic);
    if (weakest == table.tests.end() || weakest->term.delta_ic >= params.lodmim) return false;
    model = without_term(model, weakest->term);
    show_progress(params, "%s", removal_mark(table.kind));
    return true;
}

}  // namespace vintara
