/*
 * Reads a QTL model block by going over the same text several times, and writes one in the form
 * that the reader takes. One pass finds the block and its number of traits, the next counts the
 * QTL of each trait so that the records can be allocated, another fills them, and the last reports
 * rows without a keyword. read_qtl_model runs them in that order and sets the file's position back
 * where a pass must start again. The filling pass indexes by trait without a check of its own,
 * because the counting pass has already checked the same numbers.
 */
#include "genetics/model_file.h"

#include <algorithm>
#include <utility>
#include <vector>

#include "base/input_file.h"
#include "base/notice.h"
#include "base/text.h"

namespace vintara {
namespace {

// ---- Reading ----

// Every token of the block counts, in comment lines too: that is where a trait's number stands.
enum class Keyword { qtl_count, trait_number, locus, interaction, end };

// Matches by prefix and passes over other tokens. A negative number such as -0.25 is no keyword,
// since each prefix has a letter after its minus sign.
Keyword read_keyword(InputFile& file) {
    while (const auto token = read_token(file)) {
        if (token->starts_with("-k")) return Keyword::qtl_count;
        if (token->starts_with("-nu")) return Keyword::trait_number;
        if (token->starts_with("-l")) return Keyword::locus;
        if (token->starts_with("-i")) return Keyword::interaction;
        if (token->starts_with("-e")) return Keyword::end;
        // The name is read and dropped, or a trait called "-late" would pass for a locus line.
        if (*token == "-named") read_token(file);
    }
    refuse(file.name, "the model breaks off before its -end line");
}

// The word "model" is only peeked at, so the next line read is the rest of the opening line.
bool find_model_start(InputFile& file) {
    while (const auto token = read_token(file)) {
        if (*token == "-start" && peek_token(file) == "model") return true;
    }
    return false;
}

// Leaves the file before the first trait, which as a rule follows the "-t" line.
int read_model_trait_count(InputFile& file, std::optional<int> data_set_traits) {
    // Without a block the search has used up the file, the loop below gets no line, and the last
    // message tells the two cases apart.
    const bool has_model = find_model_start(file);
    std::optional<std::size_t> first_trait;
    for (std::size_t start = file.position; const auto line = read_text_line(file);
         start = file.position) {
        if (!first_trait && extract_field(1, *line).starts_with("-k")) first_trait = start;
        if (!line->starts_with("-t")) continue;
        // An unreadable number becomes 0 and is refused below as less than 1.
        const int traits = parse_int(extract_field(2, *line)).value_or(0);
        if (data_set_traits && traits > *data_set_traits) {
            refuse(file.name, "the model has %d traits, the data set %d", traits, *data_set_traits);
        }
        if (traits < 1 || traits > data_set_traits.value_or(max_model_traits)) {
            refuse(location(file), "the number of traits must be from 1 to %d", max_model_traits);
        }
        // Goes back to a -k line that stood above the -t line, so that its trait is not missed;
        // otherwise reading goes on after the -t line.
        file.position = first_trait.value_or(file.position);
        return traits;
    }
    print("\nTime to close the input file after an EOF...No QTLS? \n");
    refuse(file.name, "%s", has_model ? "the model has no -t line" : "holds no \"-start model\"");
}

// A -k value waits in `count` until the next -number claims it, which ties each count to its
// trait. Locus and interaction lines are passed over here.
Array<int> read_qtls_per_trait(InputFile& file, int declared_traits, int ntraits) {
    constexpr double tokens_per_locus = 8.0;
    Array<int> counts = ivector(1, ntraits);
    std::vector<bool> is_listed(declared_traits);
    std::optional<int> count;
    double total = 0.0;
    for (Keyword keyword; (keyword = read_keyword(file)) != Keyword::end;) {
        if (keyword == Keyword::qtl_count) {
            // A second -k while one still waits, as in "-k 2 -k 3", leaves the loop for the
            // refusal after it.
            if (count) break;
            count = expect_int(file, "the number of QTL");
            total += *count;
            // A locus line has eight tokens of at least one character, so the length of the text
            // bounds the sum of the counts before records are allocated for it: 800 characters let
            // 100 QTL pass (8 * 100 = 800) and refuse 101 (808). The sum is a double, so large
            // counts do not overflow it.
            if (*count < 0 || tokens_per_locus * total > static_cast<double>(file.text.size())) {
                refuse(location(file), "the file cannot hold %d QTL", *count);
            }
        } else if (keyword == Keyword::trait_number) {
            const int t = expect_int(file, "the trait number");
            if (t < 1 || t > declared_traits || is_listed[t - 1] || !count) {
                refuse(location(file),
                       "trait %d is outside 1..%d, is given twice or lacks its -k line", t,
                       declared_traits);
            }
            is_listed[t - 1] = true;
            // Emptying `count` makes a further -number without its own -k fail the check above.
            counts[t] = *std::exchange(count, std::nullopt);
        }
    }
    if (count) refuse(location(file), "a -k line is not followed by its trait's -number");
    return counts;
}

// The line of each QTL, for the messages about its place. Lines are counted on from the last QTL,
// so that a long file is not read from its start for each.
struct LineCounter {
    // Newlines before this offset are already in `line`, so calls must follow the order of the
    // text.
    std::size_t counted = 0;  // of the file's text
    int line = 1;

    // Of the keyword just read, whose ending character has been consumed too.
    int line_of_keyword(const InputFile& file) {
        // Leaves out the character that ended the keyword. Where "-l" ends its line that is the
        // newline, and counting it now would name the following line; the next call counts it.
        const std::size_t end = file.position - 1;
        line +=
            static_cast<int>(std::count(file.text.data() + counted, file.text.data() + end, '\n'));
        counted = end;
        return line;
    }
};

// The line is taken first, while the position is still just behind the keyword. The QTL's own
// number is read but not used: the order of the lines decides which record is filled.
void read_locus(InputFile& file, QtlRecord& qtl, LineCounter& lines) {
    qtl.line = lines.line_of_keyword(file);
    expect_int(file, "the number of a QTL");
    qtl.chrom = expect_int(file, "the chromosome");
    qtl.marker = expect_int(file, "the marker");
    qtl.r_left = expect_real(file, "the left recombination fraction");
    qtl.r_right = expect_real(file, "the right recombination fraction");
    qtl.additive = expect_real(file, "the additive effect");
    qtl.dominance = expect_real(file, "the dominance effect");
    // Only the fraction that fixes the place is tested, and the marker read above decides which
    // that is: with marker 0 it is the right one, and a left one of -1 passes.
    if (fraction_to_marker(qtl) < 0.0) {
        refuse(location(file), "the QTL has a negative recombination fraction to its marker");
    }
    note_surplus_number(file);
}

// The pair may come in either order. A QTL paired with itself is refused, because the diagonal of
// the effect matrices belongs to no pair.
void read_interaction(InputFile& file, int trait, QtlModel& model) {
    const int k = model.qtl_per_trait[trait];
    const int first = expect_int(file, "the first QTL of an interaction");
    const int second = expect_int(file, "the second QTL of an interaction");
    if (first < 1 || first > k || second < 1 || second > k || first == second) {
        refuse(location(file), "%d and %d are no pair among the trait's %d QTL", first, second, k);
    }
    const std::string_view name = expect_token(file, "the type of an interaction");
    const std::optional<Interaction> type = parse_interaction(name);
    if (!type) refuse(location(file), "%s is none of AA, AD, DA and DD", quote(name).c_str());
    set_epistatic_effect(model, trait, first, second, *type, expect_real(file, "the effect"));
}

// The "-l" and "-i" lines of one trait. Returns the keyword that follows them.
Keyword read_trait_block(InputFile& file, int trait, QtlModel& model, LineCounter& lines) {
    const std::span<QtlRecord> qtls = qtls_of_trait(model, trait);
    std::size_t loci = 0;
    Keyword keyword = read_keyword(file);
    for (; keyword == Keyword::locus || keyword == Keyword::interaction;
         keyword = read_keyword(file)) {
        if (keyword == Keyword::interaction) {
            read_interaction(file, trait, model);
        } else if (++loci <= qtls.size()) {
            // Loci beyond the declared count are counted but not read, so nothing is written past
            // the span and the message below can give their true number.
            read_locus(file, qtls[loci - 1], lines);
        }
    }
    if (loci != qtls.size()) {
        refuse(file.name, "trait %d has %zu -l lines for its %zu QTL", trait, loci, qtls.size());
    }
    // This keyword is already consumed, so the caller must act on it before reading another.
    return keyword;
}

void read_trait_blocks(InputFile& file, QtlModel& model) {
    LineCounter lines;
    // There is no step in the loop header because each branch that goes on fetches the next
    // keyword itself.
    for (Keyword keyword = read_keyword(file); keyword != Keyword::end;) {
        if (keyword == Keyword::trait_number) {
            const int trait = expect_int(file, "the trait number");
            model.listed_traits.insert(trait);
            keyword = read_trait_block(file, trait, model, lines);
        } else if (keyword == Keyword::qtl_count) {
            keyword = read_keyword(file);
        } else {
            refuse(location(file), "a locus or interaction stands before its trait's -number");
        }
    }
}

// The lines of a block are comments and keyword lines. A row of numbers has lost its "-l" or "-i",
// and the readers pass it over. `search` is where the search for the block began.
void note_unmarked_rows(InputFile& file, std::size_t search) {
    file.position = search;
    if (!find_model_start(file)) return;
    // Drops the rest of the opening line, which find_model_start leaves unread.
    read_text_line(file);
    while (const auto line = read_text_line(file)) {
        const std::string_view first = extract_field(1, *line);
        if (first.starts_with("-e")) return;
        if (parse_real(first)) {
            note_token("rows of a model without their -l or -i, passed over", file, *line);
        }
    }
}

// ---- Writing ----

constexpr const char* block_opening =
    "\n#  The following section is formatted just like an Drovik.out file."
    "\n#  If this is a part of an Sardeen.out file, it is here just in case"
    "\n#  you want to use it as input for Tambrel or Emtoran.   Otherwise,"
    "\n#  the information between the start and end tokens is identical to"
    "\n#  what has been written above.  If this is an Drovik.out file,"
    "\n#  disregard this note."
    "\n# "
    "\n#  Below, those lines that start with a minus sign and an l (-l)"
    "\n#  define loci, while those that start with a minus sign and an i (-i)"
    "\n#  define epistatic interactions between the loci previously defined."
    "\n#  The loci must be defined before the interactions can be defined."
    "\n#  For some experimental designs, some interactions will be ignored."
    "\n#   "
    "\n-start model";

void write_loci(std::span<const QtlRecord> qtls, ModelLayout layout, OutputFile& file) {
    const bool is_block = layout == ModelLayout::model_block;
    if (is_block) {
        write_text(file, model_column_titles);
    } else {
        print(file,
              "\n#      #  ..Chrom..Markr.    .Position.   %s    .Additive.    .Dominance."
              "      .R2.          .TR2.        .S.",
              layout == ModelLayout::lod_estimates ? ".LOD Score." : ".Test Stat.");
    }
    int number = 0;
    for (const QtlRecord& qtl : qtls) {
        print(file, "\n%s %5d  %5d  %5d   %12.*f  %12.*f  %12.*f  %12.*f", is_block ? "-l" : "  ",
              ++number, qtl.chrom, qtl.marker, model_decimals, qtl.r_left, model_decimals,
              qtl.r_right, model_decimals, qtl.additive, model_decimals, qtl.dominance);
        // These columns belong to reports only. In a block they would follow the dominance effect,
        // where read_locus reports further numbers as surplus.
        if (!is_block) {
            print(file, "  %12.*f  %12.*f  %12.*f", model_decimals, qtl.r2, model_decimals, qtl.tr2,
                  model_decimals, qtl.s);
        }
    }
}

// Visits each pair once, with j below l, which is enough because DA of 1 and 3 is also AD of 3 and
// 1. A trait without matrices has k = 0 and gets the titles alone.
void write_interactions(const QtlModel& model, int trait, OutputFile& file) {
    write_text(file, interaction_titles);
    const int k = model.epistasis[trait].epi_aa_dd.size();
    for (int j = 1; j < k; ++j) {
        for (int l = j + 1; l <= k; ++l) {
            for (const Interaction type : all_interactions) {
                const double effect = epistatic_effect(model, trait, j, l, type);
                // Only exact zeros are left out: an effect of 0.00001 still gets its row, though
                // it shows as 0.0000.
                if (effect != 0.0) write_interaction_row(j, l, type, effect, file);
            }
        }
    }
}

}  // namespace

QtlModel read_qtl_model(const std::string& path, std::optional<int> data_set_traits) {
    InputFile file = open_input(path);
    return read_qtl_model(file, data_set_traits);
}

QtlModel read_qtl_model(InputFile& file, std::optional<int> data_set_traits) {
    const std::size_t search = file.position;
    const int declared_traits = read_model_trait_count(file, data_set_traits);
    const std::size_t first_trait = file.position;
    // Beside a data set the counts are sized by its traits, so the model has an entry for each of
    // them even when the file declares fewer.
    QtlModel model = alloc_qtl_records(
        read_qtls_per_trait(file, declared_traits, data_set_traits.value_or(declared_traits)));
    file.position = first_trait;
    read_trait_blocks(file, model);
    note_unmarked_rows(file, search);
    return model;
}

void note_surplus_number(InputFile& file) {
    // Peeking leaves the token in place for whatever reads next.
    const std::string_view next = peek_token(file);
    if (parse_real(next)) note_token("numbers after a QTL's last field, passed over", file, next);
}

void write_qtl_model(const QtlModel& model, const Array<std::string>& trait_names,
                     ModelLayout layout, OutputFile& file) {
    const int ntraits = model.qtl_per_trait.size();
    if (layout == ModelLayout::model_block) write_text(file, block_opening);
    print(file, "\n#\n# Here is the data on the QTLS...\n#\n-t %5d   is the number of traits\n#\n#",
          ntraits);
    for (int t = 1; t <= ntraits; ++t) {
        // The -k must come before its -number, as read_qtls_per_trait refuses a number with no
        // count waiting. Both are found although the second stands in a comment line, so the
        // filler words there must not begin like a keyword.
        print(file, "\n-k %5d\n# for trait ", model.qtl_per_trait[t]);
        if (!trait_names.empty()) print(file, "-named %s which is ", trait_names[t].c_str());
        print(file, "-number %5d\n#", t);
        write_loci(qtls_of_trait(model, t), layout, file);
        write_interactions(model, t, file);
        print(file, "\n#\n#");
    }
    print(file, "\n#End of this block of information\n#");
    if (layout == ModelLayout::model_block) print(file, "\n-end model\n#");
}

void write_interaction_row(int first, int second, Interaction type, double effect,
                           OutputFile& file) {
    print(file, "\n-i %5d  %5d    %s   %12.*f ", first, second, interaction_name(type),
          model_decimals, effect);
}

}  // namespace vintara
