#include "genetics/map_file.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <set>

#include "base/input_file.h"
#include "base/notice.h"
#include "base/text.h"
#include "genetics/map_function.h"

namespace vintara {
namespace {

// ---- Reading ----

constexpr double not_given = std::numeric_limits<double>::quiet_NaN();

constexpr const char* doubtful_rows = "rows of the map whose values may have slipped";

struct MapHeader {
    int nchrom = 0;
    int markers_per_chrom = 0;
    double vmark = 0.0;  // above 0: the "-Number" row gives a count for each chromosome
    double tail = 0.0;
    std::optional<std::string_view> parameter_line;  // the last "-p"
};

enum class MapUnit { fraction, morgans, centimorgans };

template <typename Number>
Number number_after_keyword(const InputFile& file, std::string_view line,
                            std::optional<Number> (*parse)(std::string_view)) {
    const std::optional<Number> value = parse(extract_field(2, line));
    if (value) return *value;
    if (parse_real(extract_field(2, line))) {
        refuse(location(file, line), "%s needs a whole number", quote(line).c_str());
    }
    refuse(location(file, line), "%s lacks its number", quote(line).c_str());
}

// A code outside 1 to 8 converts as Haldane's.
void read_map_function(const InputFile& file, std::string_view line) {
    const int code = number_after_keyword(file, line, parse_int);
    current_map_function = static_cast<MapFunction>(code);
    if (code >= static_cast<int>(MapFunction::haldane) &&
        code <= static_cast<int>(MapFunction::karlin)) {
        return;
    }
    note_trouble_once(unused_setting_trouble, formatted("-f %s in %s, run as 1 (Haldane)",
                                                        quote(extract_field(2, line)).c_str(),
                                                        location(file, line).c_str()));
}

// Returns whether the line is one of the six that a header must have. The mean spacing and its
// deviation count, but are computed from the table.
bool read_header_line(const InputFile& file, std::string_view line, MapHeader& header) {
    switch (nth_character(line, 2)) {
        case 'c': header.nchrom = number_after_keyword(file, line, parse_int); return true;
        case 'm': header.markers_per_chrom = leading_int(extract_field(2, line)); return true;
        case 't': header.tail = number_after_keyword(file, line, parse_real); return true;
        case 'd': return true;
        case 'v':
            if (line.starts_with("-vm")) {
                header.vmark = number_after_keyword(file, line, parse_real);
            }
            return true;
        case 'f': read_map_function(file, line); return false;
        case 'p': header.parameter_line = line; return false;
        default: return false;
    }
}

MapHeader read_map_header(InputFile& file) {
    constexpr int required_lines = 6;
    current_map_function = MapFunction::haldane;
    MapHeader header;
    int counted = 0;
    while (const auto line = read_text_line(file)) {
        if (line->starts_with("-l")) {
            if (counted == required_lines) return header;
            print("\nYou did not specify enough parameters...\n");
            refuse(file.name,
                   "the header needs each of the lines -c, -m, -vm, -d, -vd and -t once");
        }
        if (line->starts_with('-') && read_header_line(file, *line, header)) ++counted;
    }
    report_early_end();
    refuse(file.name, is_blank(file) ? "is empty" : "ends before its table of distances");
}

// A function that has no use for the parameter does not miss its value.
double read_function_parameter(const InputFile& file, const MapHeader& header) {
    if (!header.parameter_line) return 0.0;
    const std::string_view line = *header.parameter_line;
    if (uses_parameter(current_map_function)) return number_after_keyword(file, line, parse_real);
    return parse_real(extract_field(2, line)).value_or(0.0);
}

Array<int> read_marker_counts(InputFile& file, int nchrom) {
    while (const auto line = read_text_line(file)) {
        if (!line->starts_with("-N")) continue;
        const std::vector<std::string_view> fields = split_fields(*line);
        if (std::ssize(fields) - 2 < nchrom) {
            refuse(location(file), "has fewer marker counts than the %d chromosomes", nchrom);
        }
        if (parse_int(extract_field(nchrom + 3, *line)) > 0) note_token(doubtful_rows, file, *line);
        Array<int> counts = ivector(1, nchrom);
        for (int c = 1; c <= nchrom; ++c) counts[c] = parse_int(fields[c + 1]).value_or(0);
        return counts;
    }
    report_early_end();
    refuse(file.name, "has no -Number row with the marker count of each chromosome");
}

Array<int> checked_marker_counts(InputFile& file, const MapHeader& header) {
    file.position = 0;
    if (header.nchrom < 1 || !can_hold_tokens(file, header.nchrom)) {
        refuse(file.name, "cannot hold a map of %d chromosomes", header.nchrom);
    }
    const Array<int> counts = header.vmark > 0.0
                                  ? read_marker_counts(file, header.nchrom)
                                  : Array<int>(1, header.nchrom, header.markers_per_chrom);
    file.position = 0;
    double markers = 0.0;
    for (int c = 1; c <= header.nchrom; ++c) {
        markers += counts[c];
        if (counts[c] < 1 || !can_hold_tokens(file, markers)) {
            refuse(file.name, "cannot hold %d markers on chromosome %d", counts[c], c);
        }
    }
    return counts;
}

// The unit of the table, and the word of the -u line that gave it.
struct TableUnit {
    MapUnit unit = MapUnit::fraction;
    std::string_view word;
};

TableUnit read_unit(std::string_view line, const TableUnit& unit) {
    const std::string_view given = extract_field(2, line);
    const std::string word = lowercase_string(given);
    if (word.starts_with('m')) return {MapUnit::morgans, given};
    return word.starts_with('c') ? TableUnit{MapUnit::centimorgans, given} : unit;
}

double fraction_in(MapUnit unit, double value) {
    if (unit == MapUnit::fraction) return value;
    return convert_map_distance(value, unit == MapUnit::morgans
                                           ? Conversion::morgans_to_fraction
                                           : Conversion::centimorgans_to_fraction);
}

// Whether the map function leads from a value of the table to the other scale, and back.
bool is_convertible(MapUnit unit, double value) {
    const double r = fraction_in(unit, value);
    if (!has_distance(r)) return false;
    const double morgans = convert_map_distance(r, Conversion::fraction_to_morgans);
    const double given = unit == MapUnit::centimorgans ? value * morgans_per_centimorgan : value;
    const double back =
        unit == MapUnit::fraction ? fraction_in(MapUnit::morgans, morgans) : morgans;
    // The functions that are inverted by a search are not exact.
    return std::abs(back - given) <= 1e-4 + 0.01 * given;
}

// What no function could convert is left to check_intervals.
void require_convertible(const InputFile& file, MapUnit unit, double value) {
    const bool is_impossible =
        value < 0.0 || (unit == MapUnit::fraction && value >= unlinked_fraction);
    if (is_impossible || is_convertible(unit, value)) return;
    refuse(location(file),
           "map function %d with the parameter %g cannot convert %g (are -u, -f and -p right?)",
           static_cast<int>(current_map_function), map_function_parameter, value);
}

// "-l j | values": one value for each chromosome that has at least j markers.
struct IntervalRow {
    int j;
    std::string_view line;
    std::vector<std::string_view> values;  // with any remark that follows
    std::vector<int> chromosomes;          // those that reach the row
};

IntervalRow split_interval_row(int j, std::string_view line, const GeneticMap& map) {
    IntervalRow row{j, line, split_fields(line)};
    row.values.erase(row.values.begin(),
                     row.values.begin() + std::min<std::size_t>(3, row.values.size()));
    for (int c = 1; c <= map.nchrom; ++c) {
        if (map.intervals[c].has_index(j)) row.chromosomes.push_back(c);
    }
    return row;
}

// A row may leave out flanking stretches at its end, or be filled up with zeros. A further
// distance shows that its values have slipped to the wrong chromosomes.
void check_row_length(const InputFile& file, const IntervalRow& row) {
    for (std::size_t k = row.chromosomes.size(); k < row.values.size(); ++k) {
        const std::optional<double> value = parse_real(row.values[k]);
        if (!value) return;  // a remark
        if (*value == 0.0) continue;
        refuse(location(file), "row %d has %zu values for the %zu chromosomes that reach it", row.j,
               row.values.size(), row.chromosomes.size());
    }
}

// Ten to fifteen to an interval, in a table that its -u line gives in Morgans, are centimorgans
// by their looks; taken as written, they leave the markers all but unlinked.
void note_long_interval(const InputFile& file, const IntervalRow& row, std::size_t k,
                        const TableUnit& unit, double value) {
    constexpr double longest_morgans = 5.0;
    if (unit.unit == MapUnit::fraction) return;
    const double morgans = unit.unit == MapUnit::morgans ? value : value * morgans_per_centimorgan;
    if (morgans <= longest_morgans) return;
    note_token(
        "distances between markers of more than 5 Morgans, which leave them all but unlinked", file,
        row.values[k],
        formatted("in %s, as -u %s says, from marker %d to %d of chromosome %d",
                  unit.unit == MapUnit::morgans ? "Morgans" : "centimorgans",
                  std::string(unit.word).c_str(), row.j, row.j + 1, row.chromosomes[k]));
}

void read_interval_row(const InputFile& file, const IntervalRow& row, const TableUnit& unit,
                       GeneticMap& map) {
    check_row_length(file, row);
    for (std::size_t k = 0; k < std::min(row.values.size(), row.chromosomes.size()); ++k) {
        Array<double>& fractions = map.intervals[row.chromosomes[k]];
        const std::optional<double> value = parse_real(row.values[k]);
        if (value && row.j >= 1 && row.j < fractions.last()) {
            require_convertible(file, unit.unit, *value);
            note_long_interval(file, row, k, unit, *value);
        }
        fractions[row.j] = value ? fraction_in(unit.unit, *value) : not_given;
    }
}

// ---- Rows that can be read, but look as if they had lost or gained a value ----

std::ptrdiff_t end_column(const IntervalRow& row, std::size_t k) {
    return row.values[k].data() + row.values[k].size() - row.line.data();
}

// Blanks enough for a value and its two separators stand before one of the row's values.
bool has_gap(const IntervalRow& row) {
    return std::ranges::any_of(row.values, [&row](std::string_view value) {
        return row.line.substr(0, value.data() - row.line.data()).ends_with("   ");
    });
}

// The row lacks its "|", or has a gap after which its last value stands right under a later
// chromosome's in `full`, a row with a value for each. Where all such rows line up, a value that
// ends right of its own chromosome's column has come from a later one: a value before it was
// left out, and a zero that belonged to a flank now stands between two markers.
bool seems_to_lack_value(const IntervalRow& row, const IntervalRow& full, bool lines_up) {
    if (parse_real(extract_field(3, row.line))) return true;
    if (row.values.empty() || row.values.size() >= row.chromosomes.size()) return false;
    const std::size_t last = row.values.size() - 1;
    const std::size_t own = row.chromosomes[last] - 1;
    if (lines_up && own < full.values.size() && end_column(row, last) > end_column(full, own)) {
        return true;
    }
    for (std::size_t later = own + 1; later < full.values.size(); ++later) {
        if (end_column(full, later) == end_column(row, last)) return has_gap(row);
    }
    return false;
}

bool is_complete(const IntervalRow& row) {
    return row.values.size() == row.chromosomes.size();
}

// Each value of the row ends where the value of its chromosome ends in `full`.
bool stands_in_columns(const IntervalRow& row, const IntervalRow& full) {
    for (std::size_t k = 0; k < row.values.size(); ++k) {
        if (end_column(row, k) != end_column(full, row.chromosomes[k] - 1)) return false;
    }
    return true;
}

// A zero follows the row's values, and there is no chromosome left that it could fill up for; or
// the row has a flanking stretch in a map without any.
bool seems_to_have_extra_value(const IntervalRow& row, const GeneticMap& map) {
    const auto is_zero_at = [&row](std::size_t k) {
        return k < row.values.size() && parse_real(row.values[k]) == 0.0;
    };
    if (!is_zero_at(row.chromosomes.size())) return false;
    for (std::size_t k = 0; k < row.chromosomes.size(); ++k) {
        const bool is_flank = row.j == 0 || row.j == map.chrom_markers[row.chromosomes[k]];
        if (!is_zero_at(k) && (is_zero_at(map.nchrom) || (is_flank && map.tail <= 0.0))) {
            return true;
        }
    }
    return false;
}

// The row leaves out a flank at its end, and holds 0 between two markers right before a flank.
// Where a value before the flank was lost, the flank's zero has moved one place to the left and
// stands there, whatever the spacing of the row; a true 0 looks the same. A 0 elsewhere in the
// row, as of two markers at one place, cannot be a flank's.
bool seems_to_have_lost_value_before_flank(const IntervalRow& row, const GeneticMap& map) {
    const auto is_word = [](std::string_view value) { return !parse_real(value); };
    const std::size_t numbers = std::min<std::size_t>(
        std::ranges::find_if(row.values, is_word) - row.values.begin(), row.chromosomes.size());
    if (numbers == row.chromosomes.size()) return false;
    const auto is_flank = [&](std::size_t k) {
        return row.j == 0 || row.j == map.chrom_markers[row.chromosomes[k]];
    };
    for (std::size_t k = 0; k < numbers; ++k) {
        if (!is_flank(k) && is_flank(k + 1) && parse_real(row.values[k]) == 0.0) return true;
    }
    return false;
}

void note_doubtful_rows(const InputFile& file, const std::vector<IntervalRow>& rows,
                        const GeneticMap& map) {
    const auto is_full = [&map](const IntervalRow& row) {
        return std::ssize(row.chromosomes) == map.nchrom && std::ssize(row.values) == map.nchrom;
    };
    const auto full = std::ranges::find_if(rows, is_full);
    // One row alone shows no columns.
    const bool lines_up = full != rows.end() && std::ranges::count_if(rows, is_complete) > 1 &&
                          std::ranges::all_of(rows, [&](const IntervalRow& row) {
                              return !is_complete(row) || stands_in_columns(row, *full);
                          });
    for (const IntervalRow& row : rows) {
        if (seems_to_lack_value(row, full == rows.end() ? row : *full, lines_up) ||
            seems_to_have_lost_value_before_flank(row, map) ||
            seems_to_have_extra_value(row, map)) {
            note_token(doubtful_rows, file, row.line);
        }
    }
}

// ---- The table and the names ----

// A flanking stretch that the table leaves out is 0. Where the header gives the chromosomes
// material outside their outer markers, a flank left out may be a value that was lost.
void check_intervals(const InputFile& file, GeneticMap& map) {
    long flanks_left_out = 0;
    std::string first_flank;
    for (int c = 1; c <= map.nchrom; ++c) {
        const int last = map.chrom_markers[c];
        for (const int flank : {0, last}) {
            if (std::isfinite(map.intervals[c][flank])) continue;
            map.intervals[c][flank] = 0.0;
            if (map.tail <= 0.0 || flanks_left_out++ > 0) continue;
            first_flank = formatted("the %s flank of chromosome %d in %s",
                                    flank == 0 ? "left" : "right", c, file.name.c_str());
        }
        for (int m = 1; m < last; ++m) {
            if (has_distance(map.intervals[c][m])) continue;
            refuse(file.name, "markers %d and %d of chromosome %d have no distance: %s", m, m + 1,
                   c,
                   map.intervals[c][m] >= unlinked_fraction
                       ? "their recombination fraction is 0.5 or more (are -u, -f and -p right?)"
                       : "it is absent, negative or not a number");
        }
    }
    if (flanks_left_out > 0) {
        note_trouble("flanking stretches that a map with a -t above 0 leaves out, taken as 0",
                     first_flank, flanks_left_out);
    }
}

// "j | values" in a line of its own.
bool is_row_without_keyword(std::string_view line) {
    return parse_int(extract_field(1, line)) && extract_field(2, line) == "|";
}

void read_interval_table(InputFile& file, GeneticMap& map) {
    for (Array<double>& fractions : map.intervals) std::ranges::fill(fractions, not_given);
    TableUnit unit;
    std::vector<IntervalRow> rows;
    std::set<int> rows_read;
    file.position = 0;
    while (const auto line = read_text_line(file)) {
        if (line->starts_with("-N")) break;
        if (line->starts_with("-u")) unit = read_unit(*line, unit);
        if (is_row_without_keyword(*line)) {
            note_token("rows of a map without their -l, passed over", file, *line);
        }
        if (!line->starts_with("-l")) continue;
        const int j = number_after_keyword(file, *line, parse_int);
        if (j < 0 || j > map.max_markers) continue;
        if (!rows_read.insert(j).second) refuse(location(file), "row %d is given twice", j);
        read_interval_row(file, rows.emplace_back(split_interval_row(j, *line, map)), unit, map);
    }
    check_intervals(file, map);
    note_doubtful_rows(file, rows, map);
}

// Where the block's last name is left out, its end mark must not pass for it.
std::string_view expect_name(InputFile& file, const char* what) {
    const std::string_view name = expect_token(file, what);
    if (name == "-e") refuse(location(file), "the block ends where %s should stand", what);
    return name;
}

// With an entry left out, the end mark stands where the next entry would begin.
void refuse_early_end_of_block(InputFile& file, int read, int count, const char* what) {
    if (!peek_token(file).starts_with("-e")) return;
    read_token(file);
    refuse(location(file), "the block ends after %d of the %d %s", read, count, what);
}

void read_marker_names(InputFile& file, GeneticMap& map) {
    map.marker_names = csvector(1, map.total_markers);
    map.marker_name_index = marker_matrix(map, 0);
    for (int i = 1; i <= map.total_markers; ++i) {
        refuse_early_end_of_block(file, i - 1, map.total_markers, "markers' names");
        const int c = expect_int(file, "the chromosome of a marker name");
        const int m = expect_int(file, "the marker number of a marker name");
        if (!has_marker(map, c, m) || map.marker_name_index[c][m] != 0) {
            refuse(location(file),
                   "marker %d of chromosome %d is not on the map, or is named twice", m, c);
        }
        map.marker_names[i] = expect_name(file, "a marker name");
        map.marker_name_index[c][m] = i;
    }
}

Array<std::string> read_numbered_names(InputFile& file, int count) {
    Array<std::string> names = csvector(1, count);
    for (int entry = 1; entry <= count; ++entry) {
        refuse_early_end_of_block(file, entry - 1, count, "names");
        const int i = expect_int(file, "the number of a name");
        if (!names.has_index(i) || !names[i].empty()) {
            refuse(location(file), "name %d is outside 1..%d, or is given twice", i, count);
        }
        names[i] = expect_name(file, "a name");
    }
    return names;
}

bool is_empty_block(InputFile& file) {
    return peek_token(file).empty() || peek_token(file).starts_with("-e");
}

// A block of other-trait names has no entries to read: a map alone has no such traits.
void read_map_names(InputFile& file, GeneticMap& map) {
    file.position = 0;
    while (const auto line = read_text_line(file)) {
        if (!line->starts_with("-b") || is_empty_block(file)) continue;
        const std::string block = lowercase_string(extract_field(2, *line));
        if (block == "markernames") read_marker_names(file, map);
        if (block == "chromosomenames") map.chrom_names = read_numbered_names(file, map.nchrom);
        if (block == "traitnames") map.trait_names = read_numbered_names(file, map.ntraits);
    }
}

// The map is read by lines that begin with a keyword, and would pass over one that is indented:
// it would lose its map function, unit, table or names.
void refuse_indented_keywords(InputFile& file) {
    constexpr std::string_view line_keywords = "fpucmvdtlNb";
    while (const auto line = read_text_line(file)) {
        const std::string_view first = extract_field(1, *line);
        if (line->starts_with(first) || !first.starts_with('-') ||
            line_keywords.find(nth_character(first, 2)) == std::string_view::npos) {
            continue;
        }
        refuse(location(file, *line), "%s is indented: a keyword must begin its line",
               quote(first).c_str());
    }
    file.position = 0;
}

// ---- Writing ----

double centimorgans_after(const GeneticMap& map, int chrom, int marker) {
    return convert_map_distance(map.intervals[chrom][marker], Conversion::fraction_to_centimorgans);
}

void write_map_header(const GeneticMap& map, OutputFile& file) {
    print(file, "\n#\n#    Here is the Map of Markers...\n-s");
    print(file, "\n-f  %2d  Map function [1,8]:  Haldane is 1",
          static_cast<int>(current_map_function));
    print(file, "\n-p  %8.4f  Extra parameter for map functions [4-8]", map_function_parameter);
    print(file,
          "\n-u  c    The units of measurement is centiMorgans.\n#\n# Markermap parameters\n#");
    print(file, "\n-c  %8d  Number of chromosomes.", map.nchrom);
    print(file, "\n-i  %8d  Total number of markers.", map.total_markers);
    print(file, "\n-m  %8d  Mean, and...", map.markers_per_chrom);
    print(file, "\n-vm %8.4f  ...standard deviation for Markers/Chromosome.", map.vmark);
    print(file, "\n-d  %8.4f  Mean, and...", map.dist);
    print(file, "\n-vd %8.4f  ...standard deviation for the intermarker distance.", map.vdist);
    print(file, "\n-t  %8.4f  Mean length of material outside the flanking markers.", map.tail);
}

void write_interval_table(const GeneticMap& map, OutputFile& file) {
    print(file, "\n#\n          |   Chromosome---->\n\nMarker    |");
    for (int c = 1; c <= map.nchrom; ++c) print(file, " %7d", c);
    print(file, "\n");
    for (int j = 0; j <= map.max_markers; ++j) {
        print(file, "\n-l %6d | ", j);
        for (int c = 1; c <= map.nchrom; ++c) {
            if (j <= map.chrom_markers[c]) {
                print(file, " %7.4f", centimorgans_after(map, c, j));
            } else {
                print(file, "        ");
            }
        }
    }
    print(file, "\n\n-Number   |");
    for (const int count : map.chrom_markers) print(file, " %7d", count);
    print(file, "\n\n");
}

}  // namespace

GeneticMap read_genetic_map(const std::string& path) {
    InputFile file = open_input(path);
    require_plain_text(file);
    refuse_indented_keywords(file);
    const MapHeader header = read_map_header(file);
    map_function_parameter = read_function_parameter(file, header);
    GeneticMap map = create_map_record(checked_marker_counts(file, header));
    map.tail = header.tail;
    read_interval_table(file, map);
    recompute_map_statistics(map);
    read_map_names(file, map);
    return map;
}

void write_genetic_map(const GeneticMap& map, OutputFile& file) {
    write_map_header(map, file);
    write_interval_table(map, file);
    if (!map.marker_names.empty()) write_marker_and_chromosome_names(map, file);
}

bool shows_same_map(const GeneticMap& first, const GeneticMap& second) {
    if (first.nchrom != second.nchrom || first.chrom_markers != second.chrom_markers) return false;
    const bool compares_markers = !first.marker_names.empty() && !second.marker_names.empty();
    const bool compares_chromosomes = !first.chrom_names.empty() && !second.chrom_names.empty();
    const auto shown_distance = [](const GeneticMap& map, int c, int j) {
        return formatted("%7.4f", centimorgans_after(map, c, j));
    };
    for (int c = 1; c <= first.nchrom; ++c) {
        if (compares_chromosomes && first.chrom_names[c] != second.chrom_names[c]) return false;
        for (int j = 0; j <= first.chrom_markers[c]; ++j) {
            if (shown_distance(first, c, j) != shown_distance(second, c, j)) return false;
            if (j == 0 || !compares_markers) continue;
            if (marker_name(first, c, j) != marker_name(second, c, j)) return false;
        }
    }
    return true;
}

void write_marker_and_chromosome_names(const GeneticMap& map, OutputFile& file) {
    if (!map.marker_names.empty()) {
        print(file, "\n\nNames and positions of the markers \n\n");
        print(file, " Chrom  Mark  Name \n-b MarkerNames    ");
        for (int c = 1; c <= map.nchrom; ++c) {
            for (int m = 1; m <= map.chrom_markers[c]; ++m) {
                print(file, "\n %5d %5d %s", c, m, marker_name(map, c, m).c_str());
            }
        }
        print(file, "\n-e MarkerNames\n\n");
    }
    if (!map.chrom_names.empty()) {
        print(file, "\n\nNames of the Chromosomes\n\n-b  ChromosomeNames    ");
        for (int c = 1; c <= map.nchrom; ++c) {
            print(file, "\n %5d            %s", c, map.chrom_names[c].c_str());
        }
        print(file, "\n-e ChromosomeNames\n");
    }
}

void write_plabqtl_map_section(const GeneticMap& map, OutputFile& file) {
    for (int c = 1; c <= map.nchrom; ++c) {
        const std::string name =
            map.chrom_names.empty() ? formatted("chrom%d", c) : map.chrom_names[c];
        const int last = map.chrom_markers[c];
        print(file, "\n*%s %d%s", name.c_str(), last, map.vmark > 0.0 ? "" : "\n");
        for (int m = 1; m < last; ++m) {
            print(file, "\n%s %f", marker_name(map, c, m).c_str(), centimorgans_after(map, c, m));
        }
        print(file, "\n%s ", marker_name(map, c, last).c_str());
    }
    print(file, "\n");
}

}  // namespace vintara
