#include <algorithm>
#include <limits>
#include <map>
#include <tuple>
#include <unordered_map>
#include <utility>

#include "base/notice.h"
#include "base/text.h"
#include "dataset/letter_formats.h"
#include "dataset/letter_input.h"
#include "dataset/markers.h"
#include "genetics/map_function.h"

namespace vintara {
namespace {

// ---- The header ----

// Any other number stands for intervals in cM.
enum class DistanceKind { fractions = 1, cumulative_centimorgans = 2 };

struct Header {
    int environments = 0;  // in a section of their own
    int nn = 0;
    int markers = 0;
    int traits = 0;
    int nchrom = 0;
    bool is_by_marker = false;
    int leading_tokens = 0;  // of an individual's row, which are no data
    DistanceKind distance_kind{};
    std::string cross_name;
};

// A single environment is that of the data rows, and has no section.
int read_environment_count(InputFile& file) {
    const std::string_view title = read_text_line(file).value_or("");
    const std::size_t keyword = title.find("-environment");
    if (keyword == std::string_view::npos) return 0;
    const int count = parse_int(extract_field(2, title.substr(keyword))).value_or(-1);
    if (count < 0) refuse(location(file), "-environment is not followed by a count");
    return count > 1 ? count : 0;
}

Header read_header(InputFile& file) {
    Header header;
    header.environments = read_environment_count(file);
    const char* const first_number = peek_token(file).data();
    header.nn = expect_count(file, "the number of individuals", 1);
    header.markers = expect_count(file, "the number of markers", 1);
    header.traits = expect_count(file, "the number of traits", 0);
    header.nchrom = expect_count(file, "the number of chromosomes", 1);
    header.is_by_marker = expect_int(file, "the layout") != 0;
    header.leading_tokens = expect_count(file, "the number of leading columns", 0);
    header.distance_kind = static_cast<DistanceKind>(expect_int(file, "the kind of distances"));
    const int population_code = expect_int(file, "the population code");
    if (population_code < 1) refuse(location(file), "%d is no population code", population_code);
    header.cross_name = cross_of_population_code(population_code);
    expect_int(file, "the design number");
    // Where a number is missing, the next line gives the last.
    std::string_view numbers(first_number, file.text.data() + file.position - first_number);
    numbers = numbers.substr(0, numbers.find_last_not_of(" \t\r\n") + 1);
    if (numbers.find('\n') != std::string_view::npos) {
        note_trouble("headers whose nine numbers span lines", location(file));
    }

    const auto length = static_cast<double>(file.text.size());
    if (1.0 * header.nn * (1.0 * header.markers + header.traits) > length ||
        1.0 * header.environments * std::max(header.traits, 1) > length) {
        refuse(file.name, "is too short for the counts in its header");
    }
    return header;
}

// The line with a "0.0" for each trait that may follow the header.
bool is_line_of_zeros(std::string_view line, int traits) {
    const std::vector<std::string_view> fields = split_fields(line);
    const auto is_zero = [](std::string_view field) { return parse_real(field) == 0.0; };
    return std::ssize(fields) == traits && std::ranges::all_of(fields, is_zero);
}

void skip_line_of_zeros(InputFile& file, int traits) {
    const std::size_t start = file.position;
    if (!is_line_of_zeros(read_text_line(file).value_or(""), traits)) file.position = start;
}

// ---- The data, with the markers in the order of the file ----

struct Table {
    Array<std::string> marker_names;
    Array<std::string> trait_names;
    Array<std::ptrdiff_t> marker_lines;  // where each name stands in the file
    Matrix<int> codes;                   // [individual][marker]
    Matrix<double> values;               // [individual][trait]
    SymbolTally symbols;
};

int plabqtl_genotype_code(char character) {
    constexpr int unknown = -4;
    const auto is_one_of = [character](std::string_view set) {
        return set.find(character) != std::string_view::npos;
    };
    if (is_one_of("0Aa")) return stored_code::AA;
    if (is_one_of("1Bb")) return stored_code::aa;
    if (is_one_of("2Hh")) return stored_code::aA;
    if (is_one_of("3Cc")) return stored_code::not_AA;
    return is_one_of("4Dd") ? stored_code::not_aa : unknown;
}

std::string read_name(InputFile& file, const char* what) {
    std::string_view name = expect_token(file, what);
    if (name.size() > 1 && name.starts_with(row_mark)) name.remove_prefix(1);
    return std::string(name);
}

// A marker's name, whose line is added to `lines`.
std::string read_marker_name(InputFile& file, const char* what, Array<std::ptrdiff_t>& lines) {
    std::string name = read_name(file, what);
    lines.push_back(line_number(file));
    return name;
}

// A row that is too short would take its last genotypes from the next name or number. `row` is the
// first token of the row, whose line the refusal names, as the reading may have run into the next.
Array<int> read_genotypes(InputFile& file, std::string_view row, int count, SymbolTally& tally) {
    Array<int> codes;
    while (codes.size() < count) {
        const std::optional<std::string_view> symbol = next_genotype_character(file);
        if (!symbol) break;
        const int code = plabqtl_genotype_code(symbol->front());
        tally_symbol(file, *symbol, code, tally);
        codes.push_back(code);
    }
    const char next = nth_character(file.text, file.position + 1);
    if (codes.size() < count || is_genotype_character(next) || next == '.') {
        refuse(row.empty() ? location(file) : location(file, row),
               "a row does not have its %d genotypes", count);
    }
    return codes;
}

double read_value(InputFile& file) {
    return parse_trait_value(file, expect_token(file, "a trait value"));
}

// A row with a value too many or too few puts the rows after it out of step, and the reading fails
// only later, often in the map. A file may run its rows over lines, so a row that begins within a
// line is no fault in itself; but where the reading fails, the first such row tells where it went
// wrong.
struct RowsInStep {
    std::optional<std::string> first_out_of_step;  // "the row of individual 3 begins within line 5"
    long in_step_until = std::numeric_limits<long>::max();  // where that row begins
    // Where the data hold two rows of one marker, which the map section shows.
    std::optional<Failure> repeated_marker;

    // Returns the row's first token.
    std::string_view check(InputFile& file, const std::string& row) {
        const std::string_view first = peek_token(file);
        if (first_out_of_step || first.empty() || begins_line(file, first)) return first;
        in_step_until = static_cast<long>(line_number(file, first));
        first_out_of_step = formatted(
            "%s begins within line %ld, so the row before it may have a value too many or too few",
            row.c_str(), in_step_until);
        return first;
    }
};

Table read_table_by_individual(InputFile& file, const Header& header, RowsInStep& rows) {
    Table table{.marker_names = csvector(1, header.markers),
                .trait_names = csvector(1, header.traits),
                .codes = isvector(1, header.nn),
                .values = alloc_double_matrix(1, header.nn, 1, header.traits)};
    for (std::string& name : table.trait_names) name = read_name(file, "a trait's name");
    for (std::string& name : table.marker_names) {
        name = read_marker_name(file, "a marker's name", table.marker_lines);
    }
    for (int i = 1; i <= header.nn; ++i) {
        const std::string_view row = rows.check(file, formatted("the row of individual %d", i));
        for (int k = 0; k < header.leading_tokens; ++k) expect_token(file, "an individual's row");
        for (double& value : table.values[i]) value = read_value(file);
        table.codes[i] = read_genotypes(file, row, header.markers, table.symbols);
    }
    return table;
}

// A trait's row that is a value short would take the next name for its last value, and the rows
// and the map after it would be read out of step. Rows that run over lines go on with values.
void read_trait_row(InputFile& file, std::string_view name, Matrix<double>& values) {
    int count = 0;
    for (Array<double>& individual : values) {
        const std::string_view token = expect_token(file, "a trait value");
        if (!looks_like_value(token) && begins_line(file, token)) {
            refuse(location(file, token),
                   "the row of %s has values for %d of the %d individuals, and then %s",
                   quote(name).c_str(), count, values.size(), quote(token).c_str());
        }
        individual.push_back(parse_trait_value(file, token));
        ++count;
    }
}

Table read_table_by_marker(InputFile& file, const Header& header, RowsInStep& rows) {
    Table table{.codes = isvector(1, header.nn), .values = dsvector(1, header.nn)};
    for (int j = 1; j <= header.markers; ++j) {
        const std::string_view row = rows.check(file, formatted("the row of marker %d", j));
        table.marker_names.push_back(read_marker_name(file, "a marker's name", table.marker_lines));
        const Array<int> codes = read_genotypes(file, row, header.nn, table.symbols);
        for (int i = 1; i <= header.nn; ++i) table.codes[i].push_back(codes[i]);
    }
    for (int t = 1; t <= header.traits; ++t) {
        rows.check(file, formatted("the row of trait %d", t));
        table.trait_names.push_back(read_name(file, "a trait's name"));
        read_trait_row(file, table.trait_names[t], table.values);
    }
    return table;
}

// ---- The map section ----

struct MapSection {
    Array<std::string> chrom_names;
    Array<int> chrom_markers;
    Array<std::string> marker_tokens;    // [1..markers], in map order
    Array<std::ptrdiff_t> marker_lines;  // where each token stands in the file
    Array<double> distances;  // from each of them to the next; 0 from a chromosome's last
};

void read_chromosome(InputFile& file, MapSection& section) {
    const std::string_view name = expect_token(file, "a chromosome's name");
    const int count = expect_count(file, "a chromosome's number of markers", 1);
    section.chrom_names.push_back(std::string(name));
    section.chrom_markers.push_back(count);
    for (int m = 1; m <= count; ++m) {
        section.marker_tokens.push_back(
            read_marker_name(file, "a marker of the map", section.marker_lines));
        section.distances.push_back(m < count ? expect_real(file, "a distance") : 0.0);
    }
}

MapSection read_map_section(InputFile& file, const Header& header) {
    MapSection section;
    for (int c = 1; c <= header.nchrom; ++c) read_chromosome(file, section);
    if (section.marker_tokens.size() != header.markers) {
        refuse(file.name, "its map has %d markers, its data %d", section.marker_tokens.size(),
               header.markers);
    }
    return section;
}

// The recombination fraction from marker j of the map section to the next.
double interval_fraction(const MapSection& section, int j, DistanceKind kind) {
    double distance = section.distances[j];
    if (kind == DistanceKind::fractions) return distance;
    if (kind == DistanceKind::cumulative_centimorgans && distance > 0.0 && j > 1) {
        distance -= section.distances[j - 1];
    }
    return convert_map_distance(distance, Conversion::centimorgans_to_fraction);
}

// For each marker of the map section its place among the data's markers, or 0. A token is a name,
// or else that place itself, or else the one name that shares its first seven characters. Of
// D1Mit150 and D1Mit155 in the data, D1Mit15 matches neither: it could be either.
Array<int> find_data_markers(const InputFile& file, const MapSection& section,
                             const Array<std::string>& names) {
    constexpr std::size_t significant = 7;
    constexpr const char* trouble =
        "lines of a PLABQTL map taken for a marker of the data by their first seven characters";
    std::unordered_map<std::string, int> by_name;
    std::unordered_map<std::string, std::vector<int>> by_start;
    for (int j = 1; j <= names.last(); ++j) {
        by_name[names[j]] = j;
        by_start[names[j].substr(0, significant)].push_back(j);
    }
    const auto place_of = [&](int k) {
        const std::string& token = section.marker_tokens[k];
        const std::string where = location_of_line(file, section.marker_lines[k]);
        if (by_name.contains(token)) return by_name[token];
        const int number = parse_unsigned_int(token);
        if (number >= 0) return names.has_index(number) ? number : 0;
        const std::vector<int>& alike = by_start[token.substr(0, significant)];
        if (alike.size() > 1) {
            refuse(where,
                   "the marker %s of its map is none of the data's, and shares its first %zu "
                   "characters with %s and %s: name it as the data do",
                   quote(token).c_str(), significant, quote(names[alike[0]]).c_str(),
                   quote(names[alike[1]]).c_str());
        }
        if (alike.empty()) return 0;
        note_trouble(trouble, quote(token) + " for " + quote(names[alike[0]]) + " in " + where);
        return alike[0];
    };
    Array<int> places;
    for (int k = 1; k <= section.marker_tokens.last(); ++k) places.push_back(place_of(k));
    return places;
}

// The map section places a marker by its name, and so could place only one of two rows that share
// it: the other's genotypes would be lost.
std::optional<Failure> repeated_marker(const InputFile& file, const Table& table) {
    std::map<std::string, int> rows;
    for (int j = 1; j <= table.marker_names.last(); ++j) {
        const auto [first, is_new] = rows.emplace(table.marker_names[j], j);
        if (is_new) continue;
        return Failure(location_of_line(file, table.marker_lines[j]) +
                       formatted(": the marker %s has a second row (the first is on line %td)",
                                 quote(table.marker_names[j]).c_str(),
                                 table.marker_lines[first->second]));
    }
    return std::nullopt;
}

// The map and the data should have the same markers, each once.
void check_matched_markers(const InputFile& file, const MapSection& section,
                           const Array<int>& places, const Array<std::string>& names) {
    if (std::ranges::max(places) == 0) refuse(file.name, "its map names none of its markers");
    // Of the map, the line that stands for each marker, or 0.
    Array<std::ptrdiff_t> first_line(1, names.size());
    for (int k = 1; k <= places.last(); ++k) {
        const int j = places[k];
        const std::ptrdiff_t line = section.marker_lines[k];
        if (j == 0) {
            note_trouble(markers_without_row, quote(section.marker_tokens[k]) + " in " + file.name);
        } else if (first_line[j] > 0) {
            refuse(location_of_line(file, line),
                   "two lines of its map stand for the marker %s (the first is on line %td)",
                   quote(names[j]).c_str(), first_line[j]);
        } else {
            first_line[j] = line;
        }
    }
    for (int j = 1; j <= names.last(); ++j) {
        if (first_line[j] == 0) {
            note_trouble(rows_of_unknown_markers, quote(names[j]) + " in " + file.name);
        }
    }
}

// `places` is the result of find_data_markers.
GeneticMap make_map(const InputFile& file, const Header& header, const MapSection& section,
                    const Table& table, const Array<int>& places) {
    GeneticMap map = create_map_record(section.chrom_markers);
    map.chrom_names = section.chrom_names;
    make_default_marker_names(map);
    for (const auto [c, m] : marker_places(map)) {
        const int j = map.marker_name_index[c][m];
        map.marker_names[j] = places[j] ? table.marker_names[places[j]] : section.marker_tokens[j];
        map.intervals[c][m] = interval_fraction(section, j, header.distance_kind);
        if (has_distance(map.intervals[c][m])) continue;
        refuse(file.name, "%g after the marker %s gives no distance", section.distances[j],
               quote(map.marker_names[j]).c_str());
    }
    recompute_map_statistics(map);

    map.trait_names = table.trait_names;
    for (int e = 1; e <= header.environments; ++e) {
        for (int t = 1; t <= header.traits; ++t) {
            map.trait_names.push_back(formatted("Tr%dEnv%d", t, e));
        }
    }
    map.ntraits = map.trait_names.size();
    return map;
}

// ---- Individuals ----

Individuals make_individuals(const GeneticMap& map, const Table& table, const Array<int>& places) {
    Individuals individuals = alloc_individuals(table.codes.size(), map);
    const std::vector<MarkerPlace> markers = marker_places(map);
    for (int i = 1; i <= individuals.last(); ++i) {
        std::ranges::copy(table.values[i], individuals[i].traits.begin());
        for (int j = 1; j <= places.last(); ++j) {
            if (places[j]) genotype_at(individuals[i], markers[j - 1]) = table.codes[i][places[j]];
        }
    }
    return individuals;
}

// The second field of the section's first line: how many fields stand before the values.
int read_column_offset(InputFile& file) {
    read_token(file);
    const int offset = expect_count(file, "the column offset of the environments", 0);
    read_rest_of_line(file);
    return offset;
}

// The fields after the offset of one individual's line. With a line or a cell left out there is no
// telling whose the other values are.
Array<std::string_view> read_environment_line(InputFile& file, const Header& header, int offset) {
    const std::optional<std::string_view> line = read_text_line(file);
    if (!line) {
        refuse(location(file), "the %d environments have fewer lines than individuals",
               header.environments);
    }
    std::vector<std::string_view> fields = split_fields(*line);
    if (std::ssize(fields) - offset < header.traits) {
        refuse(location(file), "the line of an environment has %zu of its %d fields", fields.size(),
               offset + header.traits);
    }
    fields.erase(fields.begin(), fields.begin() + offset);
    return Array<std::string_view>(std::move(fields));
}

// Columns beyond the traits are passed over, but every line should have as many.
void note_uneven_line(const InputFile& file, const Array<std::string_view>& fields, int traits,
                      std::optional<std::ptrdiff_t>& usual) {
    const auto further = fields.slice(traits + 1, fields.last());
    const auto values = std::ranges::find_if_not(further, looks_like_value) - further.begin();
    if (!usual) usual = values;
    if (values == usual) return;
    note_trouble("lines of environments with more or fewer values than the first", location(file));
}

// One line for each environment and individual. Trait t in environment e is trait e * T + t.
void read_environment_section(InputFile& file, const Header& header, Individuals& individuals) {
    read_rest_of_line(file);
    if (peek_token(file).empty()) {
        return note_trouble(traits_without_row, "Tr1Env1 in " + file.name,
                            header.environments * header.traits);
    }
    const int offset = read_column_offset(file);
    std::optional<std::ptrdiff_t> usual_values;
    for (int e = 1; e <= header.environments; ++e) {
        for (Individual& individual : individuals) {
            const Array<std::string_view> fields = read_environment_line(file, header, offset);
            for (int t = 1; t <= header.traits; ++t) {
                individual.traits[e * header.traits + t] = parse_trait_value(file, fields[t]);
            }
            note_uneven_line(file, fields, header.traits, usual_values);
        }
    }
    while (const auto line = read_text_line(file)) {
        if (!looks_like_value(extract_field(offset + 1, *line))) continue;
        refuse(location(file), "the %d environments have more lines than individuals",
               header.environments);
    }
}

DataSet read_data_and_map(InputFile& file, const Header& header, RowsInStep& rows) {
    const Table table = header.is_by_marker ? read_table_by_marker(file, header, rows)
                                            : read_table_by_individual(file, header, rows);
    rows.check(file, "the map");
    const MapSection section = read_map_section(file, header);
    rows.repeated_marker = repeated_marker(file, table);
    if (rows.repeated_marker) throw *rows.repeated_marker;
    const Array<int> places = find_data_markers(file, section, table.marker_names);
    check_matched_markers(file, section, places, table.marker_names);
    require_known_symbol(file, table.symbols);

    DataSet data;
    data.cross = parse_cross_type(header.cross_name);
    data.map = make_map(file, header, section, table, places);
    require_room(file.name, header.nn, data.map);
    data.individuals = make_individuals(data.map, table, places);
    if (header.environments > 0 && header.traits > 0) {
        read_environment_section(file, header, data.individuals);
    } else if (const std::string_view rest = peek_token(file); !rest.empty()) {
        // The values of further environments, when the title does not count them.
        note_token("text after the map, passed over", file, rest);
    }
    return data;
}

DataSet read_after_header(InputFile& file, const Header& header, RowsInStep& rows) {
    try {
        return read_data_and_map(file, header, rows);
    } catch (const Failure& failure) {
        if (!rows.first_out_of_step) throw;
        throw Failure(std::string(failure.what()) + "; " + *rows.first_out_of_step,
                      failure.exit_code);
    }
}

DataSet read_after_header(InputFile& file, const Header& header) {
    RowsInStep rows;
    return read_after_header(file, header, rows);
}

// ---- The line after the header ----

// One way to read the file, with the notices that it would draw.
struct Reading {
    std::optional<DataSet> data;
    std::optional<Failure> failure;
    std::size_t reached = 0;      // in the file, where it failed
    long in_step_until = 0;       // the line where its rows go out of step
    bool repeats_marker = false;  // and fails only by that, having read the whole map
    std::vector<Notice> notices;
};

Reading try_reading(InputFile& file, std::size_t start, const Header& header) {
    Reading reading{.notices = pending_notices()};
    file.position = start;
    RowsInStep rows;
    try {
        reading.data = read_after_header(file, header, rows);
    } catch (const Failure& failure) {
        reading.failure = failure;
        reading.repeats_marker = rows.repeated_marker.has_value();
        reading.reached = file.position;
        reading.in_step_until = rows.in_step_until;
    }
    reading.notices.swap(pending_notices());
    return reading;
}

// What speaks against a reading, the weightiest first. Of two that fail, the one that keeps its
// rows in step further, and then the one that got further, tells what is wrong with the file.
// One that fails only by two rows of one marker is read as meant.
std::tuple<bool, long, long> doubts(const Reading& reading) {
    // Its rows and map are all in step, and the file is read as it was meant.
    if (reading.repeats_marker) return {false, 0, 0};
    if (reading.failure) {
        return {true, -reading.in_step_until, -static_cast<long>(reading.reached)};
    }
    long unmatched_lines = 0;
    long all_cases = 0;
    for (const Notice& notice : reading.notices) {
        if (notice.trouble == markers_without_row) unmatched_lines = notice.count;
        all_cases += notice.count;
    }
    return {false, unmatched_lines, all_cases};
}

// Directly after the last number of the header, the next line is passed over whatever it holds,
// unless the file makes more sense with it. A line of zeros never holds names.
DataSet read_after_doubtful_line(InputFile& file, const Header& header) {
    const std::size_t line = file.position;
    if (is_line_of_zeros(read_text_line(file).value_or(""), header.traits)) {
        return read_after_header(file, header);
    }
    Reading without_line = try_reading(file, file.position, header);
    Reading with_line = try_reading(file, line, header);

    // Where both fail at one place, the file as it stands says best what is wrong.
    const bool with_line_is_better = with_line.failure && without_line.failure
                                         ? doubts(with_line) <= doubts(without_line)
                                         : doubts(with_line) < doubts(without_line);
    Reading& best = with_line_is_better ? with_line : without_line;
    if (best.failure) throw *best.failure;
    pending_notices() = best.notices;
    return std::move(*best.data);
}

}  // namespace

DataSet read_plabqtl_data(InputFile& file) {
    const Header header = read_header(file);
    if (token_ended_line(file)) return read_after_doubtful_line(file, header);
    if (looks_like_value(extract_field(1, read_rest_of_line(file)))) {
        note_trouble("headers with a number after their nine, passed over", location(file));
    }
    skip_line_of_zeros(file, header.traits);
    return read_after_header(file, header);
}

}  // namespace vintara
