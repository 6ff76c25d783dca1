// The model of one trait: its QTL, and the terms that give them their effects. A model is a value,
// so a step that wants to try a change copies it.
#pragma once

#include <array>
#include <vector>

#include "genetics/cross.h"
#include "genetics/qtl_model.h"

namespace vintara {

// AD is the additive effect of a term's first QTL with the dominance effect of its second.
enum class TermType { A, D, AA, AD, DA, DD };
inline constexpr std::array all_term_types{TermType::A,  TermType::D,  TermType::AA,
                                           TermType::AD, TermType::DA, TermType::DD};

const char* term_type_name(TermType type);
TermType term_type_of(Interaction type);

struct ModelTerm {
    TermType type = TermType::A;
    int qtl = 0;   // the number of its QTL
    int qtl2 = 0;  // and of the second QTL of an epistatic term
    double effect = 0.0;
    double delta_ic = 0.0;  // how much it lowered the criterion when it was last tested
};

constexpr bool is_epistatic(const ModelTerm& term) {
    return term.type >= TermType::AA;
}

constexpr bool involves(const ModelTerm& term, int qtl) {
    return term.qtl == qtl || term.qtl2 == qtl;
}

// The same epistatic term with its two QTL exchanged.
ModelTerm mirrored(ModelTerm term);

struct ModelQtl {
    int number = 0;    // stays with the QTL when others are removed
    QtlRecord record;  // of which only the position counts
    double lod = 0.0;  // of the fall in the criterion with which a search added it
};

struct MimModel {
    std::vector<ModelQtl> qtls;    // in the order of their A terms
    std::vector<ModelTerm> terms;  // in the order in which the M-step updates them
};

// The trait's part of an input model. Effects of 0 give no term, except the additive ones, and
// neither do the kinds of effect that the cross cannot show.
MimModel build_term_list(const QtlModel& input, int trait, const CrossType& cross);

// The model must have a QTL of that number. The index is its place in `qtls`.
int qtl_index(const MimModel& model, int number);
const ModelQtl& find_qtl(const MimModel& model, int number);

// Null when there is none. An interaction is found with its QTL in either order.
const ModelTerm* find_term(const MimModel& model, TermType type, int qtl, int qtl2 = 0);

int count_terms(const MimModel& model, TermType type);
int count_epistatic_terms(const MimModel& model);
int count_epistatic_terms_of_qtl(const MimModel& model, int number);

// The most terms that a sample of n supports: floor(2 sqrt(n)).
int max_terms(int n);

bool has_qtl_in_interval(const MimModel& model, const MarkerNode& node);

// Appends a QTL, as yet without a position, and its A term. Returns its number.
int add_qtl(MimModel& model);

// An A term takes its QTL with it, and every other term of that QTL.
MimModel without_term(MimModel model, const ModelTerm& term);

// Every term that `other` has too takes its effect from there.
void take_effects(MimModel& model, const MimModel& other);

// cM from the left end of the QTL's interval, whose node is given.
double offset_in_centimorgans(const QtlRecord& record, const MarkerNode& node);
void set_offset_in_centimorgans(QtlRecord& record, const MarkerNode& node, double offset);

// The offsets at which a search tries a QTL in the interval.
std::vector<double> walk_offsets(const MarkerNode& node, double walk);

}  // namespace vintara
