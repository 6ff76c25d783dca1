#include <algorithm>
#include <array>
#include <cctype>
#include <map>
#include <set>

#include "base/notice.h"
#include "base/text.h"
#include "dataset/letter_formats.h"
#include "dataset/letter_input.h"
#include "dataset/markers.h"

namespace vintara {
namespace {

// ---- The header ----

struct Symbol {
    char letter;  // the standard one
    int code;
    char in_file = letter;
};

struct Header {
    CrossType cross;
    bool names_cross = false;  // or else the cross is the run's
    bool is_backcross = false;
    int nn = 0;
    int markers = 0;
    int traits = 0;
    bool heeds_case = false;
    std::array<Symbol, 6> symbols{{{'A', stored_code::AA},
                                   {'H', stored_code::aA},
                                   {'B', stored_code::aa},
                                   {'D', stored_code::not_aa},
                                   {'C', stored_code::not_AA},
                                   {'-', stored_code::missing}}};
};

bool is_same_letter(const Header& header, unsigned char a, unsigned char b) {
    return header.heeds_case ? a == b : std::toupper(a) == std::toupper(b);
}

// `untyped` for a character that is no symbol.
int code_of_symbol(const Header& header, char character) {
    for (const Symbol& symbol : header.symbols) {
        if (is_same_letter(header, symbol.in_file, character)) return symbol.code;
    }
    return stored_code::untyped;
}

// Without its second word the type would take the first count for it, and each count the next.
void read_cross_words(InputFile& file, Header& header) {
    const std::string_view first_word = expect_token(file, "the type of cross");
    if (token_ended_line(file) || parse_int(peek_token(file))) {
        refuse(location(file, first_word),
               "the type of cross %s lacks its second word: the types are f2 intercross, "
               "f2 backcross, f2 self, f3 self, ri self and ri sib",
               quote(first_word).c_str());
    }
    const std::string generation = lowercase_string(first_word);
    const std::string kind = lowercase_string(expect_token(file, "the type of cross"));
    const std::string words = generation + ' ' + kind;
    header.cross.odd_name = words;  // unless they are known
    const std::optional<std::string> cross = cross_of_mapmaker_type(generation, kind);
    header.names_cross = cross.has_value();
    if (cross) header.cross = parse_cross_type(*cross);
    header.is_backcross = words == "f2 backcross";
}

// "1=A" makes 1 the symbol for A.
void declare_symbol(std::string_view declaration, Header& header) {
    for (Symbol& symbol : header.symbols) {
        if (is_same_letter(header, symbol.letter, nth_character(declaration, 3))) {
            symbol.in_file = declaration.front();
        }
    }
}

// "case" and "symbols" may follow the counts on their line, and so may the first marker.
void read_symbol_options(InputFile& file, Header& header) {
    const std::size_t start = file.position;
    bool lists_symbols = false;
    for (const std::string_view word : split_fields(read_rest_of_line(file))) {
        if (word.starts_with(row_mark)) {
            file.position = start;
            return;
        }
        if (lists_symbols) {
            declare_symbol(word, header);
        } else {
            if (word == "case") header.heeds_case = true;
            lists_symbols = word == "symbols";
        }
    }
}

struct DataTypeWords {
    std::string_view data;
    std::string_view type;
};

// Whether two tokens in a row are the words "data type", in any case.
bool are_data_type_words(std::string_view first, std::string_view second) {
    return lowercase_string(first) == "data" && lowercase_string(second) == "type";
}

// The words "data type" in any case, in the first lines of the file. The file is left at its start.
std::optional<DataTypeWords> find_data_type_words(InputFile& file) {
    constexpr int first_lines = 100;
    file.position = 0;
    std::optional<DataTypeWords> found;
    for (std::string_view previous; const auto token = read_token(file);) {
        if (are_data_type_words(previous, *token)) {
            found = DataTypeWords{previous, *token};
            break;
        }
        if (line_number(file, *token) > first_lines) break;
        previous = *token;
    }
    file.position = 0;
    return found;
}

[[noreturn]] void refuse_data_type_in_capitals(InputFile& file, const DataTypeWords& words) {
    refuse(location(file, words.data),
           "\"%s %s\" is in capitals: MAPMAKER data begin with the words \"data type\" in lower "
           "case",
           std::string(words.data).c_str(), std::string(words.type).c_str());
}

Header read_header(InputFile& file, const CrossType& cross) {
    Header header{cross};
    skip_past_token(file, "type");
    if (peek_token(file).empty()) {
        const std::optional<DataTypeWords> words = find_data_type_words(file);
        if (words) refuse_data_type_in_capitals(file, *words);
        refuse(file.name, "lacks the words \"data type\" and its cross");
    }
    read_cross_words(file, header);
    header.nn = expect_count(file, "the number of individuals", 1);
    header.markers = expect_count(file, "the number of markers", 1);
    header.traits = expect_count(file, "the number of traits", 0);
    read_symbol_options(file, header);
    return header;
}

// ---- Rows ----

// The next token outside comments, unless it starts a row or the file ends. The first token that
// begins a comment goes to `remark` when it is given.
std::optional<std::string_view> read_row_token(InputFile& file,
                                               std::optional<std::string_view>* remark = nullptr) {
    while (!peek_token(file).starts_with(row_mark)) {
        const std::optional<std::string_view> token = read_token(file);
        if (!token || !token->starts_with('#')) return token;
        if (remark && !*remark) *remark = token;
        read_rest_of_line(file);
    }
    return std::nullopt;
}

// Passes over all that stands before the next row. Nothing at the end of the file.
std::optional<std::string_view> read_row_name(InputFile& file) {
    while (read_row_token(file)) {
    }
    const std::optional<std::string_view> token = read_token(file);
    if (!token) return std::nullopt;
    if (token->size() == 1) refuse(location(file), "a %c is not followed by a name", row_mark);
    return token->substr(1);
}

// A "*" alone, as some tools write a missing value, ends the row, and would begin the next.
// `remedy` says how the format writes a missing value.
std::string cause_in_next_row(InputFile& file, const std::string& remedy) {
    const std::string_view next = peek_token(file);
    if (next != std::string_view(&row_mark, 1)) return "";
    return formatted(": the \"%c\" on line %td begins a row, and %s", row_mark,
                     line_number(file, next), remedy.c_str());
}

// With a value too few or too many there is no telling whose the others are. Remarks may follow
// a row, but not a further value. `cause` says, where it can, why the row is short.
template <typename IsValue>
void require_whole_row(InputFile& file, std::string_view name, int count, int nn, IsValue is_value,
                       const std::string& cause) {
    if (count < nn) {
        refuse(location(file, name), "%s has values for %d of the %d individuals%s",
               quote(name).c_str(), count, nn, cause.c_str());
    }
    const std::optional<std::string_view> next = read_row_token(file);
    if (next && is_value(*next)) {
        refuse(location(file), "%s has more values than the %d individuals", quote(name).c_str(),
               nn);
    }
}

// "A, H, B, D, C and -", as the file writes them.
std::string symbol_list(const Header& header) {
    std::string list;
    for (std::size_t k = 0; k < header.symbols.size(); ++k) {
        if (k > 0) list += k + 1 < header.symbols.size() ? ", " : " and ";
        list += header.symbols[k].in_file;
    }
    return list;
}

// A row that is short by as many of one character as the reader passed over, such as "?" or ".",
// has that character in place of genotypes. Commas and semicolons may separate genotypes.
std::string cause_of_short_genotypes(InputFile& file, const Header& header, int count,
                                     const std::string& passed_over) {
    const std::string remedy =
        formatted("a missing genotype is written %s",
                  quote(std::string(1, header.symbols.back().in_file)).c_str());
    for (const char c : passed_over) {
        if (c == ',' || c == ';' || std::ranges::count(passed_over, c) != header.nn - count) {
            continue;
        }
        const std::string symbol = quote(std::string(1, c));
        // A "symbols" list may name it, but the reader takes letters, digits, "+" and "-" alone.
        if (std::ranges::count(header.symbols, c, &Symbol::in_file) > 0) {
            return formatted(
                ": %s stands in place of a genotype, but a symbol must be a letter, a "
                "digit, \"+\" or \"-\"",
                symbol.c_str());
        }
        return formatted(": %s stands in place of a genotype, and is none of the symbols %s: %s",
                         symbol.c_str(), symbol_list(header).c_str(), remedy.c_str());
    }
    return cause_in_next_row(file, remedy);
}

// [1..nn]
Array<int> read_mapmaker_marker_genotypes(InputFile& file, const Header& header,
                                          std::string_view name, SymbolTally& tally) {
    Array<int> codes;
    std::string passed_over;
    while (codes.size() < header.nn) {
        const std::optional<std::string_view> symbol = next_genotype_character(file, &passed_over);
        if (!symbol) break;
        const int code = code_of_symbol(header, symbol->front());
        if (code != stored_code::missing) tally_symbol(file, *symbol, code, tally);
        codes.push_back(code);
    }
    const auto is_symbol = [&](char c) {
        return code_of_symbol(header, c) != stored_code::untyped;
    };
    const std::string cause =
        codes.size() < header.nn ? cause_of_short_genotypes(file, header, codes.size(), passed_over)
                                 : "";
    require_whole_row(
        file, name, codes.size(), header.nn,
        [&](std::string_view text) { return std::ranges::all_of(text, is_symbol); }, cause);
    return codes;
}

// A remark runs to the end of its line, so that a value such as #N/A takes the rest with it.
std::string cause_of_short_values(InputFile& file, std::optional<std::string_view> remark) {
    const std::string remedy = "a missing value is written \"-\"";
    if (std::string cause = cause_in_next_row(file, remedy); !cause.empty()) return cause;
    if (!remark) return "";
    return formatted(": %s on line %td begins a remark, which runs to the end of its line, and %s",
                     quote(*remark).c_str(), line_number(file, *remark), remedy.c_str());
}

void read_mapmaker_trait_values(InputFile& file, std::string_view name, int trait,
                                Individuals& individuals) {
    int count = 0;
    std::optional<std::string_view> remark;
    while (count < individuals.size()) {
        const std::optional<std::string_view> token = read_row_token(file, &remark);
        if (!token) break;
        individuals[++count].traits[trait] = parse_trait_value(file, *token);
    }
    const std::string cause = count < individuals.size() ? cause_of_short_values(file, remark) : "";
    require_whole_row(file, name, count, individuals.size(), looks_like_value, cause);
}

// A trait that is defined by a formula is shown, and has no values.
void skip_formula_trait(InputFile& file, std::string_view name) {
    note_token("traits defined by a formula, whose values are all missing", file, name);
    print("\n%s\n", std::string(read_rest_of_line(file)).c_str());
}

// The words "data type" in the text that stands before the next row, as where another file's data
// were joined to these.
std::optional<DataTypeWords> find_data_type_before_row(InputFile& file) {
    std::string_view previous;
    while (const std::optional<std::string_view> token = read_row_token(file)) {
        if (are_data_type_words(previous, *token)) return DataTypeWords{previous, *token};
        previous = *token;
    }
    return std::nullopt;
}

// A row after all that the file declares, which may begin the data of another file. `last_row`
// is where the last declared row begins.
void refuse_row_after_last(InputFile& file, std::size_t last_row) {
    const std::optional<std::string_view> name = read_row_name(file);
    if (!name) return;
    const std::string row = location(file);
    file.position = last_row;
    read_row_name(file);
    if (const std::optional<DataTypeWords> words = find_data_type_before_row(file)) {
        refuse(location(file, words->data),
               "a second data set begins here, with words \"%s %s\" of its own: give each data "
               "set a file of its own",
               std::string(words->data).c_str(), std::string(words->type).c_str());
    }
    refuse(row, "%s is one row more than the file declares", quote(*name).c_str());
}

// With a marker's row left out, the first trait's has passed for a marker's, and one is missing
// here.
void read_traits(InputFile& file, DataSet& data) {
    const int traits = data.map.ntraits;
    std::size_t last_row = file.position;
    for (int t = 1; t <= traits; ++t) {
        last_row = file.position;
        const std::optional<std::string_view> name = read_row_name(file);
        if (!name) {
            refuse(location(file),
                   "ends after %d of %d traits: the row of a marker or trait is missing", t - 1,
                   traits);
        }
        data.map.trait_names[t] = *name;
        if (name->find('=') != std::string_view::npos) {
            skip_formula_trait(file, *name);
        } else {
            read_mapmaker_trait_values(file, *name, t, data.individuals);
        }
    }
    refuse_row_after_last(file, last_row);
}

// ---- From rows to markers ----

struct MarkerRow {
    std::string_view name;  // in the file's text
    MarkerPlace place;
    bool is_whole_name = true;  // and not only the first eight characters of the map's
    Array<int> codes;
};

// Without a map, the markers stand on chromosome 1 in the order of their rows, and a name, in any
// case as a map's names match, keeps the place of its first row.
MarkerPlace place_in_order(std::map<std::string, MarkerPlace>& places, std::string_view name,
                           int row) {
    return places.try_emplace(lowercase_string(name), MarkerPlace{1, row}).first->second;
}

// Of rows whose names are none of the map's, those that it lacks are passed over and the others
// are taken for a marker by their first eight characters; but two of one name, in any case, are
// not what the file's writer meant. `names` holds those met before, by their lower-case form.
void refuse_second_row_of_name(const InputFile& file,
                               std::map<std::string, std::string_view>& names,
                               std::string_view name) {
    const auto [first, is_new] = names.emplace(lowercase_string(name), name);
    if (is_new) return;
    refuse(location(file, name), "%s and %s name the same marker", quote(first->second).c_str(),
           quote(name).c_str());
}

// The rows of the markers that the map has.
std::vector<MarkerRow> read_marker_rows(InputFile& file, const Header& header,
                                        const std::optional<GeneticMap>& map) {
    const MarkerIndex index = map ? index_markers(*map) : MarkerIndex();
    std::map<std::string, MarkerPlace> places_in_order;
    std::map<std::string, std::string_view> names_not_in_map;
    std::vector<MarkerRow> rows;
    SymbolTally symbols;
    for (int i = 1; i <= header.markers; ++i) {
        const std::optional<std::string_view> name = read_row_name(file);
        if (!name) refuse(location(file), "ends after %d of %d markers", i - 1, header.markers);
        const std::optional<MarkerPlace> place =
            map ? find_marker_by_name(index, *name, NameMatch::first_eight)
                : place_in_order(places_in_order, *name, i);
        const bool is_whole_name =
            place && (!map || find_marker_by_name(index, *name, NameMatch::any_case));
        if (!is_whole_name) refuse_second_row_of_name(file, names_not_in_map, *name);
        if (!place) {
            note_token(rows_of_unknown_markers, file, *name);
            continue;
        }
        const Array<int> codes = read_mapmaker_marker_genotypes(file, header, *name, symbols);
        rows.push_back({*name, *place, is_whole_name, codes});
    }
    if (rows.empty()) refuse_foreign_markers(file.name);
    require_known_symbol(file, symbols);
    return rows;
}

// The markers that a row names in full, in any case.
std::set<MarkerPlace> places_named_whole(const std::vector<MarkerRow>& rows) {
    std::set<MarkerPlace> places;
    for (const MarkerRow& row : rows) {
        if (row.is_whole_name) places.insert(row.place);
    }
    return places;
}

// D10Mit125, which the map lacks, must not pass for D10Mit123 when the file has that marker too.
void drop_lookalikes(const InputFile& file, std::vector<MarkerRow>& rows) {
    const std::set<MarkerPlace> named_whole = places_named_whole(rows);
    const auto is_lookalike = [&](const MarkerRow& row) {
        return !row.is_whole_name && named_whole.contains(row.place);
    };
    for (const MarkerRow& row : rows) {
        if (is_lookalike(row)) note_token(rows_of_unknown_markers, file, row.name);
    }
    std::erase_if(rows, is_lookalike);
}

// Of D10Mit123 and D10Mit124 in the map, neither with a row of its own, D10Mit12x could be either.
void refuse_rows_cut_alike(const InputFile& file, const GeneticMap& map,
                           const std::vector<MarkerRow>& rows) {
    const std::set<MarkerPlace> named_whole = places_named_whole(rows);
    const auto start = [](std::string_view name) {
        return compared_form(name, NameMatch::first_eight);
    };
    for (const MarkerRow& row : rows) {
        if (row.is_whole_name) continue;
        for (const MarkerPlace place : marker_places(map)) {
            const std::string& other = marker_name(map, place.chrom, place.marker);
            if (place == row.place || named_whole.contains(place) ||
                start(other) != start(row.name)) {
                continue;
            }
            refuse(location(file, row.name),
                   "%s is none of the map's markers, and shares its first %zu characters with %s "
                   "and %s: name it as the map does",
                   quote(row.name).c_str(), compared_start_length,
                   quote(marker_name(map, row.place.chrom, row.place.marker)).c_str(),
                   quote(other).c_str());
        }
    }
}

// LONGMARKx is taken for LongMarker, but may be another marker that the map lacks.
void note_names_cut_short(const InputFile& file, const GeneticMap& map,
                          const std::vector<MarkerRow>& rows) {
    const auto row = std::ranges::find(rows, false, &MarkerRow::is_whole_name);
    if (row == rows.end()) return;
    const std::string marker = marker_name(map, row->place.chrom, row->place.marker);
    note_trouble("rows taken for a marker of the map by their first eight characters",
                 quote(row->name) + " for " + quote(marker) + " in " + location(file, row->name),
                 std::ranges::count(rows, false, &MarkerRow::is_whole_name));
}

// The markers that have a row. Of two rows for one, neither can be trusted, nor a map made up with
// the name twice.
std::set<MarkerPlace> distinct_places(const InputFile& file, const std::vector<MarkerRow>& rows,
                                      bool has_map) {
    std::set<MarkerPlace> places;
    for (const MarkerRow& row : rows) {
        if (places.insert(row.place).second) continue;
        const MarkerRow& first = *std::ranges::find(rows, row.place, &MarkerRow::place);
        refuse(location(file, row.name), "%s and %s %s", quote(first.name).c_str(),
               quote(row.name).c_str(),
               has_map ? "match the same marker of the map" : "name the same marker");
    }
    return places;
}

// The type "f2 backcross" does not name the parent, and knows no B beside A.
CrossType settle_backcross(const InputFile& file, std::vector<MarkerRow>& rows) {
    const auto holds = [&rows](int code) {
        return std::ranges::any_of(
            rows, [code](const MarkerRow& row) { return std::ranges::count(row.codes, code) > 0; });
    };
    const std::string cross = mapmaker_backcross(holds(stored_code::AA), holds(stored_code::aa));
    if (cross == "B2") return parse_cross_type(cross);
    for (MarkerRow& row : rows) {
        for (int& code : row.codes) {
            if (code != stored_code::aa) continue;
            note_token("genotypes B in a backcross that also has A, taken as missing", file,
                       row.name);
            code = stored_code::untyped;
        }
    }
    return parse_cross_type(cross);
}

// One chromosome with a recombination fraction of 0.1 between neighbours.
GeneticMap make_even_map(const std::vector<MarkerRow>& rows) {
    constexpr double fraction = 0.1;
    const auto markers = static_cast<int>(rows.size());
    GeneticMap map = create_map_record({markers});
    std::ranges::fill(map.intervals[1].slice(1, markers - 1), fraction);
    map.markers_per_chrom = markers;
    map.vmark = map.vdist = 1.0;
    map.dist = fraction;
    make_default_marker_names(map);
    for (int m = 1; m <= markers; ++m) map.marker_names[m] = rows[m - 1].name;
    return map;
}

}  // namespace

void refuse_mapmaker_data_out_of_place(InputFile& file) {
    const std::optional<DataTypeWords> words = find_data_type_words(file);
    if (!words) return;
    if (words->data != "data" || words->type != "type") refuse_data_type_in_capitals(file, *words);
    const std::string_view first = peek_token(file);
    refuse(location(file, first),
           "%s stands before the words \"data type\" of line %td: MAPMAKER data begin with them, "
           "unless a line before them names the kind of file, as \"# -filetype mapmaker.raw\"",
           quote(first).c_str(), line_number(file, words->data));
}

DataSet read_mapmaker_raw(InputFile& file, const std::optional<GeneticMap>& map,
                          const CrossType& cross) {
    const Header header = read_header(file, cross);
    std::vector<MarkerRow> rows = read_marker_rows(file, header, map);
    drop_lookalikes(file, rows);
    if (map) {
        refuse_rows_cut_alike(file, *map, rows);
        note_names_cut_short(file, *map, rows);
    }
    const std::set<MarkerPlace> places = distinct_places(file, rows, map.has_value());

    DataSet data;
    data.cross = header.is_backcross ? settle_backcross(file, rows) : header.cross;
    data.takes_cross = !header.names_cross;
    data.map = map ? *map : make_even_map(rows);
    data.map.ntraits = header.traits;
    data.map.trait_names = numbered_names("t", header.traits);
    require_room(file.name, header.nn, data.map);
    data.individuals = alloc_individuals(header.nn, data.map);
    for (const MarkerRow& row : rows) {
        for (int i = 1; i <= row.codes.last(); ++i) {
            genotype_at(data.individuals[i], row.place) = row.codes[i];
        }
    }
    read_traits(file, data);
    note_markers_without_row(data.map, places, file.name);
    return data;
}

}  // namespace vintara
