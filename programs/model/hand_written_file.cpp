/*
 * Reads a hand-written QTL file as a stream of words in which keywords switch the reader. The
 * units and names settings are gathered first and apply to the loci blocks that come after them. A
 * loci block builds the model and gives the map its number of traits; an interactions block then
 * adds effects to that model, so it has to come later. Loci are placed on the map as they are
 * read, and what cannot be placed or understood is either refused or passed over with a note.
 */
#include "model/hand_written_file.h"

#include <algorithm>
#include <optional>

#include "base/input_file.h"
#include "base/notice.h"
#include "base/text.h"
#include "genetics/map_function.h"
#include "genetics/model_file.h"

namespace vintara {
namespace {

// ---- Keywords ----

enum class Keyword { none, units, names, start, skip, interactions, end };

// Only the letters needed to tell the keywords apart are compared, and case matters: "-Units" is
// known by its U, "-names" by its n. "-start" and "-skip" share their second character and part at
// the fourth, a against i. "-stop" has an o there and so counts as an ordinary word.
Keyword keyword_of(std::string_view token) {
    if (!token.starts_with('-')) return Keyword::none;
    switch (nth_character(token, 2)) {
        case 'U': return Keyword::units;
        case 'n': return Keyword::names;
        case 'i': return Keyword::interactions;
        case 'e':
        case 'q': return Keyword::end;
        case 's':
            if (nth_character(token, 4) == 'a') return Keyword::start;
            return nth_character(token, 4) == 'i' ? Keyword::skip : Keyword::none;
        default: return Keyword::none;
    }
}

// Interactions are read only after their keyword. Outside that block, the lines that head the
// sections of the traits show that it has lost its keyword.
Keyword read_keyword(InputFile& file) {
    // The end of the text counts as the end keyword, so a file without "-end" is read to its last
    // word.
    const std::optional<std::string_view> token = read_token(file);
    if (!token) return Keyword::end;
    if (token->starts_with("-trait")) {
        note_token("-trait lines outside a block of interactions, passed over", file, *token);
    }
    return keyword_of(*token);
}

// How the loci block is written.
struct LociLayout {
    // Positions are taken as Morgans when no "-Units" line precedes the loci.
    double morgans_per_unit = 1.0;
    bool has_names = false;
};

// Only the first letter decides, in either case: "M" and "morgans" give 1, while "cM" and any
// other word give centimorgans.
double morgans_per_unit(std::string_view unit_word) {
    return lowercase_string(unit_word).starts_with('m') ? 1.0 : morgans_per_centimorgan;
}

// Only a word that begins with n or N says no; any other word turns the names on.
bool says_no(std::string_view word) {
    return lowercase_string(word).starts_with('n');
}

// ---- Loci ----

// x is in Morgans from the start of the chromosome. A QTL on a marker belongs to the interval that
// ends there, also when the summed lengths fall short of the marker by rounding. False for a
// position beyond the chromosome's end.
bool locate_qtl(QtlRecord& qtl, std::span<const MarkerNode> chromosome, double x) {
    // The first interval whose right end reaches x is taken. With intervals from 0 to 0.10 and
    // from 0.10 to 0.25, x = 0.10 lies in the first at offset 0.10, and x = 0.12 in the second at
    // offset 0.02.
    constexpr double rounding = 1e-9;
    constexpr double fraction_beyond_end = 1e-5;
    for (const MarkerNode& node : chromosome) {
        if (node.position + node.length + rounding < x) continue;
        set_qtl_position(qtl, node, x - node.position);
        return true;
    }
    // The QTL is set right beside the last marker, with a tiny recombination fraction on both
    // sides. This needs a chromosome with at least one interval, which read_locus checks
    // beforehand.
    qtl.marker = chromosome.back().marker;
    qtl.r_left = qtl.r_right = fraction_beyond_end;
    return false;
}

QtlRecord read_locus(InputFile& file, const LociLayout& layout, const MarkerList& list, int trait) {
    QtlRecord qtl{.chrom = expect_int(file, "a chromosome"), .trait = trait};
    // This check has to precede the search below, which relies on the chromosome having intervals.
    if (!find_interval_node(list, qtl.chrom, 1)) {
        refuse(location(file), "the map has no chromosome %d", qtl.chrom);
    }
    // The word is kept before it is read as a number, so that the note below can quote the
    // position as the user wrote it.
    const std::string_view token = peek_token(file);
    const double position = expect_real(file, "a position");
    if (position < 0.0) refuse(location(file), "the position %g is negative", position);
    if (!locate_qtl(qtl, find_chromosome_range(list, qtl.chrom),
                    position * layout.morgans_per_unit)) {
        note_token("positions beyond their chromosome's end, moved to its last marker", file,
                   token);
    }
    qtl.additive = expect_real(file, "an additive effect");
    qtl.dominance = expect_real(file, "a dominance effect");
    return qtl;
}

// The name after "-start" must be there but is not used. In "-start qtls 1" it is "qtls", and 1 is
// the number of traits.
int read_trait_count(InputFile& file) {
    expect_token(file, "the name of the loci block");
    const int traits = expect_int(file, "the number of traits");
    if (traits < 1 || traits > max_model_traits) {
        refuse(location(file), "the number of traits must be from 1 to %d", max_model_traits);
    }
    return traits;
}

QtlModel read_qtl_loci_block(InputFile& file, const LociLayout& layout, GeneticMap& map) {
    const MarkerList list = build_marker_list(map);
    set_trait_count(map, read_trait_count(file));
    // The names are sized by map.ntraits, so the number of traits must have been set first.
    if (layout.has_names) map.trait_names = csvector(1, map.ntraits);

    QtlModel model = alloc_qtl_records(ivector(1, map.ntraits));
    // The loci are appended trait by trait, so those of one trait stand together in model.qtls, in
    // the order of the file.
    for (int t = 1; t <= map.ntraits; ++t) {
        if (layout.has_names) map.trait_names[t] = expect_token(file, "the name of a trait");
        const int k = expect_int(file, "a number of QTL");
        if (k < 0) refuse(location(file), "trait %d has a negative number of QTL", t);
        model.qtl_per_trait[t] = k;
        for (int j = 0; j < k; ++j) model.qtls.push_back(read_locus(file, layout, list, t));
    }
    note_surplus_number(file);
    return model;
}

// ---- Interactions ----

// False for a line that names no pair of the trait's QTL, or no kind of interaction.
bool read_interaction_row(const InputFile& file, std::string_view line, int trait,
                          QtlModel& model) {
    const int first = leading_int(extract_field(1, line));
    const int second = leading_int(extract_field(2, line));
    const std::optional<Interaction> type = parse_interaction(extract_field(3, line));
    // These tests of form come before the test of the trait. A line of plain words ahead of the
    // first "-trait" line is thus passed over, while a well-formed interaction there is refused.
    if (!type || first < 1 || second < 1) return false;

    if (!model.qtl_per_trait.has_index(trait)) {
        refuse(location(file), "the interaction stands %s",
               trait == 0 ? "before the first -trait line" : "under one -trait line too many");
    }
    const int k = model.qtl_per_trait[trait];
    // Both numbers must lie in 1..k and differ. For a trait with two QTL, "1 3 AA 0.3" and "2 2 AA
    // 0.3" are rejected here, and the caller notes them.
    if (first > k || second > k || first == second) return false;

    const std::optional<double> effect = parse_real(extract_field(4, line));
    if (!effect) refuse(location(file), "the effect of the interaction is not a number");
    set_epistatic_effect(model, trait, first, second, *type, *effect);
    return true;
}

// The sections go by their order. One whose "-trait" line names another trait of the file, by its
// number or by its name, would give that trait's interactions to this one.
void check_section_head(const InputFile& file, std::string_view line, int trait,
                        const GeneticMap& map) {
    // With the traits height and weight, a first section headed "-trait weight" is refused. A name
    // or number that belongs to no trait of the file is let through, and the section goes by its
    // order.
    const std::string_view named = extract_field(2, line);
    const std::optional<int> number = parse_int(named);
    const bool is_other_number =
        number && *number != trait && *number >= 1 && *number <= map.ntraits;
    // The index is tested before the name is looked up, because there may be more "-trait" lines
    // than traits.
    const bool is_other_name = !map.trait_names.empty() && map.trait_names.has_index(trait) &&
                               named != map.trait_names[trait] &&
                               std::ranges::find(map.trait_names, named) != map.trait_names.end();
    if (!is_other_number && !is_other_name) return;
    refuse(location(file), "%s heads the interactions of trait %d, which are read by their order",
           quote(line).c_str(), trait);
}

void read_qtl_interactions_block(InputFile& file, const GeneticMap& map, QtlModel& model) {
    int trait = 0;
    while (const auto line = read_text_line(file)) {
        const std::string_view first_field = extract_field(1, *line);
        if (first_field.starts_with("-stop")) return;
        if (first_field.starts_with("-trait")) {
            // The count goes up before the check, so the line is compared with the trait whose
            // section it opens. Among the other lines, only a rejected one that begins with an
            // integer is noted; the rest count as comments.
            check_section_head(file, *line, ++trait, map);
        } else if (!read_interaction_row(file, *line, trait, model) && parse_int(first_field)) {
            note_token("rows that name no interaction of the trait's QTL, passed over", file,
                       *line);
        }
    }
}

}  // namespace

// A setting affects only the "-start" blocks after it, since a block is read with the layout as it
// stands at that moment.
QtlModel read_hand_written_qtls(GeneticMap& map, InputFile& file) {
    LociLayout layout;
    std::optional<QtlModel> model;
    for (Keyword keyword; (keyword = read_keyword(file)) != Keyword::end;) {
        switch (keyword) {
            case Keyword::units:
                // The unit is only peeked at. The loop then reads it as the next word, and having
                // no dash it is passed over.
                layout.morgans_per_unit = morgans_per_unit(peek_token(file));
                break;
            case Keyword::names: layout.has_names = !says_no(read_token(file).value_or("")); break;
            case Keyword::skip: skip_past_token(file, "-unskip"); break;
            // A later "-start" block replaces the model of an earlier one, together with the
            // interactions added to it.
            case Keyword::start: model = read_qtl_loci_block(file, layout, map); break;
            case Keyword::interactions:
                if (!model) refuse(location(file), "the interactions stand before their loci");
                read_qtl_interactions_block(file, map, *model);
                break;
            default: break;
        }
    }
    if (!model) refuse(file.name, "has no -start block of loci");
    return std::move(*model);
}

}  // namespace vintara
