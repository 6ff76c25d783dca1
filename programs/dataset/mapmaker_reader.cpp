#include <algorithm>
#include <array>
#include <cctype>
#include <map>
#include <set>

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

void read_cross_words(InputFile& file, Header& header) {
    const std::map<std::string, const char*> cross_names{{"f2 intercross", "RF2"},
                                                         {"f2 backcross", "B1"},
                                                         {"f2 self", "SF2"},
                                                         {"ri self", "RI1"},
                                                         {"ri sib", "RI2"}};
    const std::string generation = lowercase_string(expect_token(file, "the type of cross"));
    const std::string words =
        generation + ' ' + lowercase_string(expect_token(file, "the type of cross"));
    if (generation == "f3") header.cross = parse_cross_type("SF3");
    if (cross_names.contains(words)) header.cross = parse_cross_type(cross_names.at(words));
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

Header read_header(InputFile& file, const CrossType& cross) {
    Header header{cross};
    skip_past_token(file, "type");
    if (peek_token(file).empty()) refuse(file.name, "lacks the words \"data type\" and its cross");
    read_cross_words(file, header);
    header.nn = expect_count(file, "the number of individuals", 1);
    header.markers = expect_count(file, "the number of markers", 1);
    header.traits = expect_count(file, "the number of traits", 0);
    read_symbol_options(file, header);
    return header;
}

// ---- Rows ----

// The next token outside comments, unless it starts a row or the file ends.
std::optional<std::string_view> read_row_token(InputFile& file) {
    while (!peek_token(file).starts_with(row_mark)) {
        const std::optional<std::string_view> token = read_token(file);
        if (!token || !token->starts_with('#')) return token;
        read_rest_of_line(file);
    }
    return std::nullopt;
}

// Passes over all that stands before the next row. Nothing at the end of the file.
std::optional<std::string> read_row_name(InputFile& file) {
    while (read_row_token(file)) {
    }
    const std::optional<std::string_view> token = read_token(file);
    if (!token) return std::nullopt;
    if (token->size() == 1) refuse(location(file), "a %c is not followed by a name", row_mark);
    return std::string(token->substr(1));
}

// With a value too few or too many there is no telling whose the others are. Only the end of the
// file may cut a row short, and remarks may follow a row, but not a further value.
template <typename IsValue>
void require_whole_row(InputFile& file, const std::string& name, int count, int nn,
                       IsValue is_value) {
    if (count < nn && !peek_token(file).empty()) {
        refuse(location(file), "%s has values for %d of the %d individuals", quote(name).c_str(),
               count, nn);
    }
    const std::optional<std::string_view> next = read_row_token(file);
    if (next && is_value(*next)) {
        refuse(location(file), "%s has more values than the %d individuals", quote(name).c_str(),
               nn);
    }
}

// [1..nn], or fewer at the end of the file.
Array<int> read_mapmaker_marker_genotypes(InputFile& file, const Header& header,
                                          const std::string& name) {
    Array<int> codes;
    while (codes.size() < header.nn) {
        const std::optional<char> character = next_genotype_character(file);
        if (!character) break;
        codes.push_back(code_of_symbol(header, *character));
    }
    const auto is_symbol = [&](char c) {
        return code_of_symbol(header, c) != stored_code::untyped;
    };
    require_whole_row(file, name, codes.size(), header.nn,
                      [&](std::string_view text) { return std::ranges::all_of(text, is_symbol); });
    return codes;
}

void read_mapmaker_trait_values(InputFile& file, const std::string& name, int trait,
                                Individuals& individuals) {
    int count = 0;
    while (count < individuals.size()) {
        const std::optional<std::string_view> token = read_row_token(file);
        if (!token) break;
        individuals[++count].traits[trait] = parse_trait_value(*token);
    }
    require_whole_row(file, name, count, individuals.size(),
                      [](std::string_view text) { return text == "-" || parse_real(text); });
}

// A trait that is defined by a formula is shown, and has no values.
void skip_formula_trait(InputFile& file) {
    print("\n%s\n", std::string(read_rest_of_line(file)).c_str());
}

void read_traits(InputFile& file, DataSet& data) {
    for (int t = 1; const auto name = read_row_name(file); ++t) {
        if (t > data.map.ntraits) {
            refuse(location(file), "%s is one row more than the file declares",
                   quote(*name).c_str());
        }
        data.map.trait_names[t] = *name;
        if (name->find('=') != std::string::npos) {
            skip_formula_trait(file);
        } else {
            read_mapmaker_trait_values(file, *name, t, data.individuals);
        }
    }
}

// ---- From rows to markers ----

struct MarkerRow {
    std::string name;
    MarkerPlace place;
    bool is_whole_name = true;  // and not only the first eight characters of the map's
    Array<int> codes;
};

// The rows of the markers that the map has. Without a map, all are on chromosome 1.
std::vector<MarkerRow> read_marker_rows(InputFile& file, const Header& header,
                                        const std::optional<GeneticMap>& map) {
    const MarkerIndex index = map ? index_markers(*map) : MarkerIndex();
    std::vector<MarkerRow> rows;
    for (int i = 1; i <= header.markers; ++i) {
        const std::optional<std::string> name = read_row_name(file);
        if (!name) refuse(file.name, "ends after %d of %d markers", i - 1, header.markers);
        const std::optional<MarkerPlace> place =
            map ? find_marker_by_name(index, *name, NameMatch::first_eight) : MarkerPlace{1, i};
        if (!place) continue;
        const bool is_whole_name = !map || find_marker_by_name(index, *name, NameMatch::any_case);
        const Array<int> codes = read_mapmaker_marker_genotypes(file, header, *name);
        rows.push_back({*name, *place, is_whole_name, codes});
    }
    if (rows.empty()) refuse_foreign_markers(file.name);
    return rows;
}

// D10Mit125, which the map lacks, must not pass for D10Mit123 when the file has that marker too.
void drop_lookalikes(const InputFile& file, std::vector<MarkerRow>& rows) {
    std::set<MarkerPlace> named_whole;
    for (const MarkerRow& row : rows) {
        if (row.is_whole_name) named_whole.insert(row.place);
    }
    std::erase_if(rows, [&](const MarkerRow& row) {
        return !row.is_whole_name && named_whole.contains(row.place);
    });
    std::map<MarkerPlace, std::string> claims;
    for (const MarkerRow& row : rows) {
        const std::string& first = claims.emplace(row.place, row.name).first->second;
        if (lowercase_string(first) == lowercase_string(row.name)) continue;
        refuse(file.name, "%s and %s match the same marker of the map", quote(first).c_str(),
               quote(row.name).c_str());
    }
}

// The type "f2 backcross" does not name the parent, and knows no B beside A.
CrossType settle_backcross(std::vector<MarkerRow>& rows) {
    const auto holds = [&rows](int code) {
        return std::ranges::any_of(
            rows, [code](const MarkerRow& row) { return std::ranges::count(row.codes, code) > 0; });
    };
    if (holds(stored_code::aa) && !holds(stored_code::AA)) return parse_cross_type("B2");
    for (MarkerRow& row : rows) {
        std::ranges::replace(row.codes, stored_code::aa, stored_code::untyped);
    }
    return parse_cross_type("B1");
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

DataSet read_mapmaker_raw(InputFile& file, const std::optional<GeneticMap>& map,
                          const CrossType& cross) {
    const Header header = read_header(file, cross);
    std::vector<MarkerRow> rows = read_marker_rows(file, header, map);
    drop_lookalikes(file, rows);

    DataSet data;
    data.cross = header.is_backcross ? settle_backcross(rows) : header.cross;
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
    return data;
}

}  // namespace vintara
