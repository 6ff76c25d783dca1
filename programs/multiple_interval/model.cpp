/*
 * Builds the term list of a model from an input model, and looks up, counts, adds and removes its
 * QTL and terms. Terms refer to a QTL by its number and not by its place in the list, so a removal
 * leaves the other terms valid. Adding and removing keep each QTL paired with one A term, and the
 * two lists in the same order. Lookup, removal and the copying of effects share one test of
 * equality, which ignores the order of the QTL in an interaction.
 */
#include "multiple_interval/model.h"

#include <algorithm>
#include <cmath>
#include <initializer_list>
#include <tuple>

#include "genetics/map_function.h"
#include "genotype/test_positions.h"

namespace vintara {
namespace {

// AD of QTL 1 and 2 equals DA of 2 and 1. Effects are not compared. The mirrored key cannot
// confuse two A or D terms, whose second number is 0, because QTL are numbered from 1.
bool is_same_term(const ModelTerm& a, const ModelTerm& b) {
    const auto key = [](const ModelTerm& t) { return std::tuple(t.type, t.qtl, t.qtl2); };
    return key(a) == key(b) || key(a) == key(mirrored(b));
}

void add_input_interactions(MimModel& model, const QtlModel& input, int trait,
                            std::initializer_list<Interaction> types) {
    // Takes each pair once, the lower number first: with three QTL, 1 2, then 1 3, then 2 3. These
    // numbers fit the terms because add_qtl counts up from 1 in a model that starts empty.
    for (int later = 2; later <= input.qtl_per_trait[trait]; ++later) {
        for (int earlier = 1; earlier < later; ++earlier) {
            for (const Interaction type : types) {
                const double effect = epistatic_effect(input, trait, earlier, later, type);
                if (effect != 0.0) {
                    model.terms.push_back({term_type_of(type), earlier, later, effect});
                }
            }
        }
    }
}

template <typename Predicate>
int count_terms_if(const MimModel& model, Predicate predicate) {
    return static_cast<int>(std::ranges::count_if(model.terms, predicate));
}

}  // namespace

const char* term_type_name(TermType type) {
    constexpr const char* names[] = {"A", "D", "AA", "AD", "DA", "DD"};
    return names[static_cast<int>(type)];
}

TermType term_type_of(Interaction type) {
    // Indexed by the value of the Interaction, so the order here must follow that of its
    // enumerators.
    constexpr TermType types[] = {TermType::AA, TermType::AD, TermType::DA, TermType::DD};
    return types[static_cast<int>(type)];
}

ModelTerm mirrored(ModelTerm term) {
    std::swap(term.qtl, term.qtl2);
    if (term.type == TermType::AD) {
        term.type = TermType::DA;
    } else if (term.type == TermType::DA) {
        term.type = TermType::AD;
    }
    return term;
}

MimModel build_term_list(const QtlModel& input, int trait, const CrossType& cross) {
    MimModel model;
    for (const QtlRecord& record : qtls_of_trait(input, trait)) {
        const int number = add_qtl(model);
        model.qtls.back().record = record;
        // The last term is the A term that add_qtl has just appended, so this must come before the
        // D term is pushed. An additive effect of 0 is kept, since the QTL needs its A term.
        model.terms.back().effect = record.additive;
        if (has_dominance(cross) && record.dominance != 0.0) {
            model.terms.push_back({.type = TermType::D, .qtl = number, .effect = record.dominance});
        }
    }
    using enum Interaction;
    // The order of these two calls settles the order of updating in the M-step: the AA terms come
    // last, after the interactions that involve dominance.
    if (has_dominance(cross)) add_input_interactions(model, input, trait, {DD, DA, AD});
    add_input_interactions(model, input, trait, {AA});
    return model;
}

// For a number that is not in the model this gives the size of `qtls`, which is no valid index.
int qtl_index(const MimModel& model, int number) {
    const auto found = std::ranges::find(model.qtls, number, &ModelQtl::number);
    return static_cast<int>(found - model.qtls.begin());
}

const ModelQtl& find_qtl(const MimModel& model, int number) {
    return model.qtls[qtl_index(model, number)];
}

// The pointer leads into the model's own terms, so it holds only until terms are added or removed.
const ModelTerm* find_term(const MimModel& model, TermType type, int qtl, int qtl2) {
    for (const ModelTerm& term : model.terms) {
        if (is_same_term(term, {type, qtl, qtl2})) return &term;
    }
    return nullptr;
}

int count_terms(const MimModel& model, TermType type) {
    return count_terms_if(model, [type](const ModelTerm& term) { return term.type == type; });
}

int count_epistatic_terms(const MimModel& model) {
    return count_terms_if(model, is_epistatic);
}

int count_epistatic_terms_of_qtl(const MimModel& model, int number) {
    return count_terms_if(model, [number](const ModelTerm& term) {
        return is_epistatic(term) && involves(term, number);
    });
}

int max_terms(int n) {
    // The conversion cuts off the fraction: n = 50 gives 14.14 and so 14 terms.
    return static_cast<int>(2.0 * std::sqrt(n));
}

bool has_qtl_in_interval(const MimModel& model, const MarkerNode& node) {
    return std::ranges::any_of(model.qtls, [&node](const ModelQtl& qtl) {
        return qtl.record.chrom == node.chrom && qtl.record.marker == node.marker;
    });
}

int add_qtl(MimModel& model) {
    // The count is only a first guess, as removals leave gaps: with QTL 1 and 3 it gives 3, which
    // is taken, and the loop goes on to 4. The number of a removed QTL can be given out again.
    int number = count_terms(model, TermType::A) + 1;
    while (find_term(model, TermType::A, number)) ++number;
    model.qtls.push_back({number});
    model.terms.push_back({TermType::A, number});
    return number;
}

// The model is a copy, so `term` may be an element of the caller's model, unless that model is
// moved in.
MimModel without_term(MimModel model, const ModelTerm& term) {
    if (term.type == TermType::A) {
        model.qtls.erase(model.qtls.begin() + qtl_index(model, term.qtl));
        // Matches either QTL of a term, so that removing QTL 3 also removes its interaction with
        // QTL 1.
        std::erase_if(model.terms, [&](const ModelTerm& t) { return involves(t, term.qtl); });
    } else {
        std::erase_if(model.terms, [&](const ModelTerm& t) { return is_same_term(t, term); });
    }
    return model;
}

void take_effects(MimModel& model, const MimModel& other) {
    for (ModelTerm& term : model.terms) {
        const ModelTerm* const same = find_term(other, term.type, term.qtl, term.qtl2);
        // A term that `other` lacks keeps the effect it had.
        if (same) term.effect = same->effect;
    }
}

double offset_in_centimorgans(const QtlRecord& record, const MarkerNode& node) {
    return centimorgans_per_morgan * qtl_offset(record, node);
}

void set_offset_in_centimorgans(QtlRecord& record, const MarkerNode& node, double offset) {
    set_qtl_position(record, node, morgans_per_centimorgan * offset);
}

std::vector<double> walk_offsets(const MarkerNode& node, double walk) {
    // The node's length is in morgans and the walk in cM, so an interval of 0.25 morgans is walked
    // as 25 cM.
    return test_offsets(centimorgans_per_morgan * node.length, walk);
}

}  // namespace vintara
