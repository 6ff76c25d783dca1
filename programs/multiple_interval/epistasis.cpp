/*
 * Searches for interactions between pairs of QTL in two directions. Forward, a pass tries each
 * missing pair term in one spare slot of an enlarged copy, and adds the best if it earns its
 * place. Backward, all pair terms enter at once, and a pass removes the weakest after refitting
 * without each. The fits leave their estimates in the models, so the order of trials sets where
 * later fits start.
 */
#include "multiple_interval/epistasis.h"

#include <algorithm>
#include <initializer_list>
#include <tuple>

#include "frame/setting.h"
#include "multiple_interval/messages.h"

namespace vintara {
namespace {

// The terms of those types that the cross can show, for every pair of QTL from the last pair back,
// with the later QTL first.
std::vector<ModelTerm> pair_terms(const MimModel& model, std::initializer_list<TermType> types,
                                  const CrossType& cross) {
    std::vector<ModelTerm> terms;
    // QTL at places 1, 2 and 3 give the pairs (3,2), (3,1) and (2,1).
    for (auto later = model.qtls.rbegin(); later != model.qtls.rend(); ++later) {
        for (auto earlier = later + 1; earlier != model.qtls.rend(); ++earlier) {
            for (const TermType type : types) {
                if (type != TermType::AA && !has_dominance(cross)) continue;
                terms.push_back({type, later->number, earlier->number});
            }
        }
    }
    return terms;
}

// ---- Forward ----

struct Candidate {
    ModelTerm term;  // with the earlier QTL first
    double ic;
};

// Fits each term that the model lacks as the last term of `larger`.
std::vector<Candidate> try_epistatic_terms(const MimModel& model, MimModel& larger, MimWork& work) {
    using enum TermType;
    std::vector<Candidate> candidates;
    for (const ModelTerm& later_first : pair_terms(model, {AA, DD, DA, AD}, work.params)) {
        ModelTerm term = mirrored(later_first);
        if (find_term(model, term.type, term.qtl, term.qtl2)) continue;
        // The slot's effect from the preceding fit is the start for this term. fit_candidate then
        // replaces it, or restores it on failure.
        term.effect = larger.terms.back().effect;
        larger.terms.back() = term;
        candidates.push_back({term, fit_candidate(larger, work)});
    }
    return candidates;
}

bool add_best_epistatic_term(MimModel& model, MimWork& work) {
    const double initial_ic = fit_model(model, work);
    MimModel larger = model;
    larger.terms.push_back({TermType::AA});
    const std::vector<Candidate> candidates = try_epistatic_terms(model, larger, work);
    take_effects(model, larger);

    // Of equally good terms, that of the first pair.
    const auto best = std::ranges::min_element(candidates, {}, [&model](const Candidate& c) {
        return std::tuple(c.ic, qtl_index(model, c.term.qtl), qtl_index(model, c.term.qtl2));
    });
    // There are no candidates when the model has all the pair terms already. A failed one has an
    // infinite criterion, so is_worth_adding turns it down.
    if (best == candidates.end() || !is_worth_adding(initial_ic, best->ic, work)) return false;
    model.terms.push_back({best->term.type, best->term.qtl, best->term.qtl2,
                           larger.terms.back().effect, initial_ic - best->ic});
    show_progress(work.params, "+");
    return true;
}

// ---- Backward ----

bool remove_weakest_epistatic_term(MimModel& model, MimWork& work) {
    const double initial_ic = fit_model(model, work);
    const ModelTerm* weakest = nullptr;
    for (std::size_t u = model.terms.size(); u > 0; --u) {
        ModelTerm& term = model.terms[u - 1];
        if (!is_epistatic(term)) continue;
        term.delta_ic = fit_without(model, term, work) - initial_ic;
        // lodmim is the limit until a first term passes it, and then the lowest cost so far. With
        // lodmim 0, costs of 2, -1 and -3 select the last. Of equal costs, the term nearer the end
        // of the model wins.
        if (term.delta_ic < (weakest ? weakest->delta_ic : work.params.lodmim)) weakest = &term;
    }
    if (!weakest) return false;
    model = without_term(model, *weakest);
    show_progress(work.params, "-");
    return true;
}

}  // namespace

void forward_epistasis_search(MimModel& model, MimWork& work) {
    const int room = max_terms(sample_count(work)) - static_cast<int>(model.terms.size());
    if (room < work.params.maxepis) {
        warn_of_lower_epistasis_limit(work.params, room, work.log);
        note_option_not_used(work.params, &ParamRecord::maxepis, std::to_string(room),
                             formatted(" (for trait %d, as the sample leaves no more room)",
                                       work.params.whichtrait));
    }
    // With max_terms 20 and 15 terms at entry, none of them epistatic, room is 5 and caps a
    // maxepis of 10. A room of 0 or less adds nothing.
    while (count_epistatic_terms(model) < std::min(room, work.params.maxepis)) {
        if (!add_best_epistatic_term(model, work)) break;
    }
}

Elimination backward_epistasis_elimination(MimModel& model, EpistasisSearch kind, MimWork& work) {
    if (count_epistatic_terms(model) > 0) return Elimination::has_epistasis_already;
    using enum TermType;
    const std::vector<ModelTerm> terms = pair_terms(model, {AA, AD, DA, DD}, work.params);
    const int n = sample_count(work);
    const int bound = kind == EpistasisSearch::unlimited_backward ? n - 1 : max_terms(n);
    // Four QTL with dominance make 6 pairs and 24 terms. With 8 main terms that is 32, which needs
    // a sample of at least 33 even in the unlimited search. The test precedes the insertion, so a
    // refusal leaves the model unchanged.
    if (std::ssize(model.terms) + std::ssize(terms) > bound) return Elimination::too_many_terms;

    model.terms.insert(model.terms.end(), terms.begin(), terms.end());
    while (count_epistatic_terms(model) > 0) {
        if (!remove_weakest_epistatic_term(model, work)) break;
    }
    return Elimination::done;
}

}  // namespace vintara
