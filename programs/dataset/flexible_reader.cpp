#include <algorithm>
#include <array>
#include <cctype>
#include <map>
#include <optional>
#include <set>

#include "base/notice.h"
#include "base/text.h"
#include "dataset/flexible.h"
#include "dataset/markers.h"

namespace vintara {
namespace {

constexpr std::string_view stop_mark = "-stop";

struct TableSlot {
    std::string_view file_code;  // as in the standard data-set file
    int code;
    std::string_view symbol;
};

enum class TraitKind { numeric, other };

// What a row's values are read as.
enum class ValueKind { genotype, number, category };

struct Reader {
    InputFile& file;
    DataSet data;  // without individuals until the first block
    int nn;
    MarkerIndex markers;

    std::array<TableSlot, 5> table{{{"2", stored_code::AA},
                                    {"1", stored_code::aA},
                                    {"0", stored_code::aa},
                                    {"12", stored_code::not_aa},
                                    {"10", stored_code::not_AA}}};
    std::string_view missing_symbol;
    std::set<std::string_view> missing_genotypes;  // the table's symbols for them
    SymbolTally symbols;
    bool heeds_case = true;
    int traits_read = 0;
    int other_traits_read = 0;
    bool has_marker_block = false;
    std::set<MarkerPlace> markers_read;
    std::map<MarkerPlace, std::string_view> marker_rows;  // the name of each marker's row
    bool has_halves = false;
};

// ---- Values ----

// Of a symbol that stands in two slots, the later one decides.
int translate_genotype_symbol(Reader& reader, std::string_view symbol) {
    int code = stored_code::missing;
    for (const TableSlot& slot : reader.table) {
        if (slot.symbol == symbol) code = slot.code;
    }
    const bool is_own_mark =
        code == stored_code::missing &&
        (symbol == reader.missing_symbol || reader.missing_genotypes.contains(symbol));
    if (!is_own_mark) tally_symbol(reader.file, symbol, code, reader.symbols);
    return code;
}

void store_value(const Reader& reader, TraitKind kind, int trait, std::string_view token,
                 Individual& individual) {
    const bool is_missing = token == reader.missing_symbol;
    if (kind == TraitKind::numeric) {
        individual.traits[trait] =
            is_missing ? missing_trait : parse_trait_value(reader.file, token);
    } else {
        individual.other_traits[trait] = is_missing ? missing_category : token;
    }
}

ValueKind value_kind(TraitKind kind) {
    return kind == TraitKind::numeric ? ValueKind::number : ValueKind::category;
}

Array<std::string>& names_of(GeneticMap& map, TraitKind kind) {
    return kind == TraitKind::numeric ? map.trait_names : map.other_names;
}

// Gives the name to the next trait of that kind, and returns the trait's number.
int name_next_trait(Reader& reader, TraitKind kind, std::string_view name) {
    const bool is_numeric = kind == TraitKind::numeric;
    Array<std::string>& names = names_of(reader.data.map, kind);
    const int trait = ++(is_numeric ? reader.traits_read : reader.other_traits_read);
    if (trait > names.size()) {
        refuse(location(reader.file), "%s is one more than the %d that %s declares",
               quote(name).c_str(), names.size(), is_numeric ? "-traits" : "-otraits");
    }
    names[trait] = name;
    return trait;
}

// Nothing at the end of the block or of the file.
std::optional<std::string_view> read_block_token(InputFile& file) {
    const std::optional<std::string_view> token = read_token(file);
    return token == stop_mark ? std::nullopt : token;
}

// Whether the token is one that a row of the kind takes as a value: a name that stands there is the
// next row's. A category may be any word.
bool is_value_of_kind(const Reader& reader, ValueKind kind, std::string_view token) {
    if (token == reader.missing_symbol || is_missing_mark(token)) return true;
    switch (kind) {
        case ValueKind::genotype:
            return reader.missing_genotypes.contains(token) ||
                   std::ranges::any_of(reader.table, [token](const TableSlot& slot) {
                       return slot.symbol == token;
                   });
        case ValueKind::number: return parse_real(token).has_value();
        case ValueKind::category: return true;
    }
    return true;
}

// A row that begins its line and ends with a token that begins a later line, on which more follows,
// has taken its last value from the next row, which is then a value long: every later value would
// go to the next individual or marker. A row may run over lines, and a file whose lines are broken
// at a fixed width may break one just before its last value, so a named row is refused only where
// that token is none that the row takes, as the next row's name; a row without a name, only where
// the rest of it stands on its first line. `start` is the row's first token, its name or its first
// value.
void require_row_in_step(const Reader& reader, ValueKind kind, std::string_view start,
                         const Array<std::string_view>& values, bool is_named) {
    InputFile& file = reader.file;
    const std::string_view last = values[values.last()];
    const bool begins_later_line = last.data() > start.data() && begins_line(file, last);
    if (!begins_later_line || !begins_line(file, start)) return;
    const auto is_on_first_line = [&](std::string_view token) {
        return std::string_view(start.data(), token.data() - start.data()).find('\n') ==
               std::string_view::npos;
    };
    const bool is_out_of_step = is_named ? !is_value_of_kind(reader, kind, last)
                                         : is_on_first_line(values[values.last() - 1]);
    if (!is_out_of_step) return;
    const std::string_view next = peek_token(file);
    if (next.empty() || next == stop_mark) return;
    const char* const end = last.data() + last.size();
    if (std::string_view(end, next.data() - end).find('\n') != std::string_view::npos) return;
    refuse(location(file, last),
           "%s, the last value of the row on line %td, stands first on this line, before %s: "
           "that row is a value short and this line's a value long",
           quote(last).c_str(), line_number(file, start), quote(next).c_str());
}

// The next `count` tokens, after the row's name, or from its first value where `name` is empty.
// Rows have no end mark of their own, so a value too few or too many shifts all that follow, and
// shows only where a row comes out of step with the lines or when the block stops or the file ends.
Array<std::string_view> read_row_values(const Reader& reader, ValueKind kind, int count,
                                        std::string_view name = {}) {
    InputFile& file = reader.file;
    Array<std::string_view> values;
    while (values.size() < count) {
        const std::optional<std::string_view> token = read_block_token(file);
        if (!token) {
            refuse(location(file),
                   "the block stops after %d of a row's %d values: that row or an earlier one has "
                   "too few or too many",
                   values.size(), count);
        }
        values.push_back(*token);
    }
    if (count > 0) {
        require_row_in_step(reader, kind, name.empty() ? values[1] : name, values, !name.empty());
    }
    return values;
}

// A row of an unknown name is passed over. But where the row before began a line and this one does
// not, its name is a value that has been pushed out of its row.
class RowStarts {
public:
    // `name` is the token just read.
    void check(const InputFile& file, std::string_view name, bool is_known) {
        const bool begins = begins_line(file, name);
        if (!is_known && !begins && previous_began_line_) {
            refuse(location(file), "%s is no known name: a row has too few or too many values",
                   quote(name).c_str());
        }
        previous_began_line_ = begins;
    }

private:
    bool previous_began_line_ = false;
};

// ---- Blocks with a row for each marker or trait ----

// Of two rows for one marker, neither can be trusted.
void require_first_row(Reader& reader, MarkerPlace place, std::string_view name) {
    const auto [row, is_first] = reader.marker_rows.emplace(place, name);
    if (is_first) return;
    refuse(location(reader.file, name), "%s and %s match the same marker of the map",
           quote(row->second).c_str(), quote(name).c_str());
}

void read_marker_rows(Reader& reader) {
    const NameMatch match = reader.heeds_case ? NameMatch::exact : NameMatch::any_case;
    reader.has_marker_block = true;
    RowStarts starts;
    while (const auto name = read_block_token(reader.file)) {
        const std::optional<MarkerPlace> place = find_marker_by_name(reader.markers, *name, match);
        starts.check(reader.file, *name, place.has_value());
        const Array<std::string_view> symbols =
            read_row_values(reader, ValueKind::genotype, reader.nn, *name);
        if (!place) {
            note_token(rows_of_unknown_markers, reader.file, *name);
            continue;
        }
        require_first_row(reader, *place, *name);
        reader.markers_read.insert(*place);
        for (int i = 1; i <= symbols.last(); ++i) {
            genotype_at(reader.data.individuals[i], *place) =
                translate_genotype_symbol(reader, symbols[i]);
        }
    }
}

bool is_row_of_halves(const Reader& reader, TraitKind kind, std::string_view name) {
    return kind == TraitKind::other && name == design_iii_row_name &&
           reader.other_traits_read == reader.data.map.nother &&
           reader.data.cross.test_cross == TestCross::design_iii;
}

void read_design_iii_halves(Reader& reader) {
    reader.has_halves = true;
    for (Individual& individual : reader.data.individuals) {
        individual.backcross = expect_int(reader.file, "an individual's half of Design III");
        if (individual.backcross == 1 || individual.backcross == 2) continue;
        refuse(location(reader.file), "%d is no half of Design III", individual.backcross);
    }
}

void read_trait_rows(Reader& reader, TraitKind kind) {
    while (const auto name = read_block_token(reader.file)) {
        if (is_row_of_halves(reader, kind, *name)) {
            read_design_iii_halves(reader);
            continue;
        }
        const int trait = name_next_trait(reader, kind, *name);
        const Array<std::string_view> values =
            read_row_values(reader, value_kind(kind), reader.nn, *name);
        for (int i = 1; i <= values.last(); ++i) {
            store_value(reader, kind, trait, values[i], reader.data.individuals[i]);
        }
    }
}

// ---- Blocks with a row for each individual ----

std::string individual_name(const Reader& reader, std::string_view token) {
    return reader.heeds_case ? std::string(token) : lowercase_string(token);
}

[[noreturn]] void refuse_surplus_row(const Reader& reader, std::string_view token) {
    refuse(location(reader.file), "%s stands after the rows of all %d individuals",
           quote(token).c_str(), reader.nn);
}

bool is_keyword(std::string_view token) {
    return token.starts_with('-') &&
           std::isalpha(static_cast<unsigned char>(nth_character(token, 2)));
}

void read_markers_by_individual(Reader& reader) {
    const std::vector<MarkerPlace> places = marker_places(reader.data.map);
    reader.markers_read.insert(places.begin(), places.end());
    for (Individual& individual : reader.data.individuals) {
        const std::optional<std::string_view> name = read_block_token(reader.file);
        if (!name) {
            refuse(location(reader.file), "the block stops after %d of %d individuals",
                   individual.number - 1, reader.nn);
        }
        individual.name = individual_name(reader, *name);
        const auto symbols =
            read_row_values(reader, ValueKind::genotype, reader.data.map.total_markers, *name);
        for (int j = 1; j <= symbols.last(); ++j) {
            genotype_at(individual, places[j - 1]) = translate_genotype_symbol(reader, symbols[j]);
        }
    }
    const std::optional<std::string_view> end = read_token(reader.file);
    if (end && !is_keyword(*end)) refuse_surplus_row(reader, *end);
}

// Null when no individual has that name.
Individual* find_individual_by_name(Individuals& individuals, const std::string& name) {
    const auto found = std::ranges::find(individuals, name, &Individual::name);
    return found == individuals.end() ? nullptr : &*found;
}

// The count and the names that head the block; returns the numbers of those traits.
std::vector<int> read_trait_columns(Reader& reader, TraitKind kind) {
    const int count = expect_count(reader.file, "the number of traits in the block", 1);
    std::vector<int> traits;
    while (std::ssize(traits) < count) {
        traits.push_back(
            name_next_trait(reader, kind, expect_token(reader.file, "a trait's name")));
    }
    return traits;
}

// The values are passed over when there is no individual to take them. `name` is empty in a block
// without names.
void read_individual_values(Reader& reader, TraitKind kind, const std::vector<int>& traits,
                            Individual* individual, std::string_view name = {}) {
    const auto values =
        read_row_values(reader, value_kind(kind), static_cast<int>(traits.size()), name);
    for (int k = 1; individual && k <= values.last(); ++k) {
        store_value(reader, kind, traits[k - 1], values[k], *individual);
    }
}

// Their values of the block's traits stay missing.
void note_individuals_without_row(const Reader& reader, const std::set<const Individual*>& matched,
                                  const std::string& block) {
    if (matched.empty()) return;
    const auto without_row = [&matched](const Individual& individual) {
        return !matched.contains(&individual);
    };
    const auto first = std::ranges::find_if(reader.data.individuals, without_row);
    if (first == reader.data.individuals.end()) return;
    note_trouble("individuals that get no row of a named block",
                 quote(first->name) + " in the block of " + block, reader.nn - std::ssize(matched));
}

// Of two individuals of one name, a named row would give its values to the first, and the other
// would go without. Under -case no, names that differ only in case are one.
// The file stands just after the block's word "named".
void require_distinct_names(const Reader& reader) {
    std::map<std::string, int> numbers;
    for (const Individual& individual : reader.data.individuals) {
        if (individual.name.empty()) continue;
        const auto [first, is_new] =
            numbers.emplace(individual_name(reader, individual.name), individual.number);
        if (is_new) continue;
        refuse(location(reader.file),
               "individuals %d and %d share the name %s, and this block matches its rows to "
               "individuals by name",
               first->second, individual.number, quote(individual.name).c_str());
    }
}

void read_named_rows(Reader& reader, TraitKind kind, const std::vector<int>& traits) {
    InputFile& file = reader.file;
    const std::string_view first_name = peek_token(file);
    require_distinct_names(reader);
    std::set<const Individual*> matched;
    RowStarts starts;
    while (const auto name = read_block_token(file)) {
        Individual* const individual =
            find_individual_by_name(reader.data.individuals, individual_name(reader, *name));
        starts.check(file, *name, individual != nullptr);
        if (!individual) {
            note_token("rows of unknown individuals, passed over", file, *name);
        } else if (!matched.insert(individual).second) {
            note_token("rows that replace an earlier one of the same individual", file, *name);
        }
        read_individual_values(reader, kind, traits, individual, *name);
    }
    if (matched.empty() && !first_name.empty() && first_name != stop_mark) {
        refuse(location(file, first_name),
               "neither %s nor any other name of this block is an individual's",
               quote(first_name).c_str());
    }
    note_individuals_without_row(reader, matched, location(file, first_name));
}

// With a row too few there is no telling which one is missing, so that the values of the
// individuals after it may have moved onto others.
void read_unnamed_rows(Reader& reader, TraitKind kind, const std::vector<int>& traits) {
    InputFile& file = reader.file;
    const std::string_view first = peek_token(file);
    int rows = 0;
    while (!peek_token(file).empty() && peek_token(file) != stop_mark) {
        if (++rows > reader.nn) refuse_surplus_row(reader, *read_token(file));
        read_individual_values(reader, kind, traits, &reader.data.individuals[rows]);
    }
    if (rows == reader.nn) return;
    if (rows == 0) {
        const std::string& name = names_of(reader.data.map, kind)[traits.front()];
        return note_trouble(traits_without_row, quote(name) + " in " + location(file),
                            std::ssize(traits));
    }
    refuse(location(file, first),
           "the block without names has rows for %d of the %d individuals: the values of those "
           "after a missing row would go to others",
           rows, reader.nn);
}

void read_traits_by_individual(Reader& reader, TraitKind kind) {
    const std::vector<int> traits = read_trait_columns(reader, kind);
    if (read_token(reader.file) == "named") {
        read_named_rows(reader, kind, traits);
    } else {
        read_unnamed_rows(reader, kind, traits);
    }
}

// ---- Keywords ----

enum class Action {
    none,
    cross,
    sample_size,
    traits,
    other_traits,
    case_rule,
    missing_symbol,
    translation_table,
    start,
    skip,
    end,
};

struct Keyword {
    std::string_view spelling;  // as the writer writes it
    Action action;
};

// A keyword is told apart from the others by its second character, and one of "-s" by its fourth
// as well. Any spelling that agrees there is read as that keyword.
constexpr std::array<Keyword, 14> keywords{{
    {"-Cross", Action::cross},
    {"-SampleSize", Action::sample_size},
    {"-traits", Action::traits},
    {"-otraits", Action::other_traits},
    {"-case", Action::case_rule},
    {"-missingtrait", Action::missing_symbol},
    {"-TranslationTable", Action::translation_table},
    {"-start", Action::start},
    {"-skip", Action::skip},
    {"-end", Action::end},
    {"-quit", Action::end},
    // Passed over: the end of a block, which its block reads, and the header's kind of file
    {"-stop", Action::none},
    {"-unskip", Action::none},
    {"-filetype", Action::none},
}};

bool is_read_as(std::string_view token, const Keyword& keyword) {
    const char initial = nth_character(keyword.spelling, 2);
    return nth_character(token, 2) == initial &&
           (initial != 's' || nth_character(token, 4) == nth_character(keyword.spelling, 4));
}

// Null for a token that is no keyword of the format.
const Keyword* keyword_read_as(std::string_view token) {
    const auto found = std::ranges::find_if(
        keywords, [token](const Keyword& keyword) { return is_read_as(token, keyword); });
    return found == keywords.end() ? nullptr : &*found;
}

// A keyword that does something when a token has its initial.
bool has_acting_initial(std::string_view token) {
    return token.starts_with('-') && std::ranges::any_of(keywords, [token](const Keyword& keyword) {
               return keyword.action != Action::none &&
                      nth_character(keyword.spelling, 2) == nth_character(token, 2);
           });
}

// "-cross" is read as -case, and "-MissingTrait" is passed over. The spelling of the keyword or a
// shortening of it draws no notice.
void note_misspelling(const Reader& reader, std::string_view token, const Keyword* keyword) {
    if (keyword && keyword->spelling.starts_with(token)) return;
    const bool is_obeyed = keyword && keyword->action != Action::none;
    const std::string reading =
        is_obeyed ? "read as " + std::string(keyword->spelling) : std::string("passed over");
    note_token("keywords in none of the format's spellings", reader.file, token, reading);
}

// Empty at the end of the file.
std::string_view read_word(InputFile& file) {
    return read_token(file).value_or("");
}

char read_initial(InputFile& file) {
    return nth_character(read_word(file), 1);
}

void make_individuals(Reader& reader) {
    GeneticMap& map = reader.data.map;
    if (!can_hold_tokens(reader.file, reader.nn)) {
        refuse(reader.file.name, "is too short for %d individuals", reader.nn);
    }
    require_room(reader.file.name, reader.nn, map);
    make_default_names(map);
    reader.data.individuals = alloc_individuals(reader.nn, map);
}

void read_data_block(Reader& reader) {
    if (reader.data.individuals.empty()) make_individuals(reader);
    switch (read_initial(reader.file)) {
        case 'm': return read_marker_rows(reader);
        case 't': return read_trait_rows(reader, TraitKind::numeric);
        case 'o': return read_trait_rows(reader, TraitKind::other);
        case 'i': break;
        default: return;
    }
    switch (read_initial(reader.file)) {
        case 'm': return read_markers_by_individual(reader);
        case 't': return read_traits_by_individual(reader, TraitKind::numeric);
        case 'o': return read_traits_by_individual(reader, TraitKind::other);
    }
}

// Once the individuals are made, a count may only be repeated.
int read_count(Reader& reader, const char* what, int least, int present) {
    const int count = expect_count(reader.file, what, least);
    if (count != present && !reader.data.individuals.empty()) {
        refuse(location(reader.file), "%s changes after the first -start", what);
    }
    return count;
}

// ---- The translation table: rows of a label, a code and a symbol ----

struct TableRow {
    std::string_view label;
    std::string_view file_code;
    std::string_view symbol;
};

TableRow read_table_row(InputFile& file) {
    return {read_word(file), read_word(file), read_word(file)};
}

// Whether a row for every slot follows. Labels and symbols may then look like anything.
bool is_table_whole(Reader& reader) {
    const std::size_t start = reader.file.position;
    std::set<std::string_view> codes;
    for (std::size_t row = 0; row < reader.table.size(); ++row) {
        codes.insert(read_table_row(reader.file).file_code);
    }
    reader.file.position = start;
    return std::ranges::all_of(
        reader.table, [&codes](const TableSlot& slot) { return codes.contains(slot.file_code); });
}

bool holds_known_keyword(const TableRow& row) {
    return std::ranges::any_of(std::array{row.label, row.file_code, row.symbol},
                               has_acting_initial);
}

// Whether the row's three tokens stand on one line. A row at the end of the file does.
bool keeps_to_line(const TableRow& row) {
    if (row.symbol.empty()) return true;
    const std::string_view span(row.label.data(), row.symbol.data() - row.label.data());
    return span.find('\n') == std::string_view::npos;
}

// Five rows, or those before the next keyword. Any row of the code -1, also a sixth, gives a symbol
// for a missing genotype. Where the first row keeps to its line, a row that runs into the next has
// lost a token or gained one, and would give its symbol to the wrong genotype.
void read_translation_table(Reader& reader) {
    InputFile& file = reader.file;
    const bool is_whole = is_table_whole(reader);
    std::optional<bool> keeps_to_lines;
    for (std::size_t rows = 0;; ++rows) {
        const std::size_t start = file.position;
        const TableRow row = read_table_row(file);
        const bool is_extra = rows >= reader.table.size();
        const bool is_missing = row.file_code == "-1";
        if ((is_extra && !is_missing) || ((is_extra || !is_whole) && holds_known_keyword(row))) {
            file.position = start;
            return;
        }
        if (!keeps_to_lines) keeps_to_lines = keeps_to_line(row);
        if (*keeps_to_lines && !keeps_to_line(row)) {
            refuse(location(file, row.label),
                   "the translation table's row %s runs into the next line: it or the row "
                   "before has a token too few or too many",
                   quote(row.label).c_str());
        }
        if (is_missing) reader.missing_genotypes.insert(row.symbol);
        const auto slot = std::ranges::find(reader.table, row.file_code, &TableSlot::file_code);
        if (slot != reader.table.end()) slot->symbol = row.symbol;
    }
}

// ---- The file as a whole ----

void read_case_rule(Reader& reader) {
    const std::string answer = lowercase_string(read_word(reader.file));
    if (answer.starts_with('n')) reader.heeds_case = false;
    if (answer.starts_with('y')) reader.heeds_case = true;
}

// False when the reading stops.
bool obey_keyword(Reader& reader, std::string_view token) {
    InputFile& file = reader.file;
    GeneticMap& map = reader.data.map;
    const Keyword* const keyword = keyword_read_as(token);
    note_misspelling(reader, token, keyword);
    switch (keyword ? keyword->action : Action::none) {
        case Action::none: break;
        case Action::cross:
            reader.data.cross = parse_cross_type(std::string(expect_token(file, "the cross")));
            reader.data.takes_cross = false;
            break;
        case Action::sample_size:
            reader.nn = read_count(reader, "the sample size", 1, reader.nn);
            reader.data.takes_sample_size = false;
            break;
        case Action::traits:
            set_trait_count(map, read_count(reader, "the number of traits", 0, map.ntraits));
            break;
        case Action::other_traits:
            map.nother = read_count(reader, "the number of other traits", 0, map.nother);
            break;
        case Action::case_rule: read_case_rule(reader); break;
        case Action::missing_symbol: reader.missing_symbol = read_word(file); break;
        case Action::translation_table: read_translation_table(reader); break;
        case Action::start: read_data_block(reader); break;
        case Action::skip: skip_past_token(file, "-unskip"); break;
        case Action::end: return false;
    }
    return true;
}

void note_absent_rows(const Reader& reader) {
    const GeneticMap& map = reader.data.map;
    const char* const name = reader.file.name.c_str();
    note_markers_without_row(map, reader.markers_read, name);
    note_trouble(traits_without_row, formatted("trait %d in %s", reader.traits_read + 1, name),
                 map.ntraits - reader.traits_read);
    note_trouble(traits_without_row,
                 formatted("other trait %d in %s", reader.other_traits_read + 1, name),
                 map.nother - reader.other_traits_read);
    if (reader.data.cross.test_cross == TestCross::design_iii && !reader.has_halves) {
        note_trouble(traits_without_row,
                     formatted("%s, the halves of Design III, in %s", design_iii_row_name, name));
    }
}

// Once the data have begun, or after the end of the reading, a header is that of a second data
// set that was joined to this one: its rows would mix with these, or be lost.
void refuse_joined_data_set(const InputFile& file, std::string_view header) {
    refuse(location(file, header),
           "a second data set begins here, with a header of its own: give each data set a file of "
           "its own");
}

bool is_header(std::string_view token) {
    return token == "-filetype";
}

// After -end or -quit the file is passed over, which may be meant, as to leave blocks out; a block
// there may also be that of a second file joined to this one without a header.
void note_block_after_end(const InputFile& file, std::string_view token) {
    const Keyword* const keyword = keyword_read_as(token);
    if (!keyword || keyword->action != Action::start) return;
    note_token("data blocks after the -end or -quit of a flexible file, passed over", file, token);
}

// The text after -end or -quit, to the end of the file.
void check_text_after_end(InputFile& file) {
    while (const auto token = read_token(file)) {
        if (is_header(*token)) refuse_joined_data_set(file, *token);
        note_block_after_end(file, *token);
    }
}

}  // namespace

DataSet read_flexible_data_set(InputFile& file, const GeneticMap& map, const CrossType& cross,
                               int nn) {
    Reader reader{file,
                  {.cross = cross, .map = map, .takes_cross = true, .takes_sample_size = true},
                  nn,
                  index_markers(map)};
    while (const auto token = read_token(file)) {
        if (is_header(*token) && !reader.data.individuals.empty()) {
            refuse_joined_data_set(file, *token);
        }
        if (is_keyword(*token)) {
            if (!obey_keyword(reader, *token)) {
                check_text_after_end(file);
                break;
            }
        } else if (token->starts_with('-')) {
            // A missing value perhaps, whose keyword or block is lost.
            note_token("values outside the blocks, passed over", file, *token);
        }
    }
    if (reader.data.individuals.empty()) refuse(file.name, "has no -start of a data block");
    if (reader.has_marker_block && reader.markers_read.empty()) refuse_foreign_markers(file.name);
    require_known_symbol(file, reader.symbols);
    note_absent_rows(reader);
    return std::move(reader.data);
}

}  // namespace vintara
