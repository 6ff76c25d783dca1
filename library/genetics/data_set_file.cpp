#include "genetics/data_set_file.h"

#include <algorithm>

#include "base/notice.h"
#include "base/text.h"

namespace vintara {
namespace {

// The file has one code for the heterozygote, so its AA is one less than the stored code.
constexpr int file_heterozygote = 1;
constexpr int file_AA = 2;

// ---- Reading ----

int read_count(const InputFile& file, std::string_view line, int least) {
    const std::optional<int> count = parse_int(extract_field(2, line));
    if (!count || *count < least) {
        refuse(location(file), "%s needs a count of at least %d",
               quote(extract_field(1, line)).c_str(), least);
    }
    return *count;
}

struct DataSetReader {
    InputFile& file;
    GeneticMap& map;
    int nn;
    bool keeps_both_phases;
    bool has_four_alleles;  // its codes are the parents' alleles, and not genotypes
    Individuals individuals;
};

bool is_end_mark(std::string_view token) {
    return token == "-e" || token == "-end" || token == "-q" || token == "-quit";
}

// Value `done + 1` of the `count` that an individual's entry has of one kind.
std::string_view read_entry_token(InputFile& file, const Individual& individual, int done,
                                  int count, const char* kind) {
    const std::optional<std::string_view> token = read_token(file);
    if (!token || is_end_mark(*token)) {
        refuse(file.name, "individual %d ends after %d of %d %s", individual.number, done, count,
               kind);
    }
    return *token;
}

// Besides the genotypes, the data sets that the programs write hold -1 to -4 for missing ones.
bool is_written_code(int code, bool keeps_both_phases) {
    const bool is_stored_AA = code == stored_code::AA && keeps_both_phases;
    return (code >= -4 && code <= file_AA) || is_stored_AA || code == stored_code::not_AA ||
           code == stored_code::not_aa;
}

// Another coding, such as 1, 2 and 3 for AA, Aa and aa, would move genotypes in silence.
void note_unwritten_code(const DataSetReader& reader, int code, std::string_view token) {
    if (reader.has_four_alleles || is_written_code(code, reader.keeps_both_phases)) return;
    note_token(code == stored_code::AA
                   ? "marker codes 3, read as AA like 2 (the format writes AA 2, Aa 1, aa 0)"
                   : "marker codes that stand for no genotype, taken as missing",
               reader.file, token);
}

int parse_marker_code(const DataSetReader& reader, const Individual& individual,
                      std::string_view token) {
    if (const std::optional<int> code = parse_int(token)) {
        note_unwritten_code(reader, *code, token);
        return *code == file_AA && !reader.keeps_both_phases ? stored_code::AA : *code;
    }
    if (token == "." || token == "-" || token == "NA") return stored_code::missing;
    refuse(location(reader.file),
           "%s is no marker code: individual %d is out of step with the map's %d markers",
           quote(token).c_str(), individual.number, reader.map.total_markers);
}

void read_entry(DataSetReader& reader, Individual& individual) {
    InputFile& file = reader.file;
    const GeneticMap& map = reader.map;
    individual.backcross = expect_int(file, "the 1 or 2 after an individual's number");
    int done = 0;
    for (Array<int>& chromosome : individual.markers) {
        for (int& code : chromosome) {
            const auto token =
                read_entry_token(file, individual, done++, map.total_markers, "markers");
            code = parse_marker_code(reader, individual, token);
        }
    }
    for (int t = 1; t <= map.ntraits; ++t) {
        individual.traits[t] = parse_trait_value(
            file, read_entry_token(file, individual, t - 1, map.ntraits, "traits"));
    }
    for (int k = 1; k <= map.nother; ++k) {
        individual.other_traits[k] =
            read_entry_token(file, individual, k - 1, map.nother, "other traits");
    }
}

// The individual that the next token numbers; null at the end of a block.
Individual* read_individual_number(DataSetReader& reader) {
    const std::optional<std::string_view> token = read_token(reader.file);
    if (!token || (token->starts_with('-') && !parse_real(*token))) return nullptr;
    const int number = parse_int(*token).value_or(0);
    if (!reader.individuals.has_index(number)) {
        refuse(location(reader.file),
               "%s is no individual number from 1 to %d: do the counts and the map fit the data?",
               quote(*token).c_str(), reader.nn);
    }
    return &reader.individuals[number];
}

void read_data_block(DataSetReader& reader) {
    InputFile& file = reader.file;
    const GeneticMap& map = reader.map;
    // Half the length will do here: a block that is only cut short gets a message that says where.
    const double entry_tokens = 2.0 + map.total_markers + map.ntraits + map.nother;
    if (!can_hold_tokens(file, 0.5 * reader.nn * entry_tokens)) {
        refuse(file.name, "is too short for %d individuals of %d markers, %d traits and %d others",
               reader.nn, map.total_markers, map.ntraits, map.nother);
    }
    reader.individuals = alloc_individuals(reader.nn, map);
    std::vector<bool> is_read(reader.nn);
    int count = 0;
    for (; Individual* individual = read_individual_number(reader); ++count) {
        const int number = individual->number;
        if (is_read[number - 1]) refuse(location(file), "individual %d is given twice", number);
        is_read[number - 1] = true;
        read_entry(reader, *individual);
        if (file.position == file.text.size() && !is_space(file.text.back())) {
            refuse(file.name, "breaks off in the last value of individual %d", number);
        }
    }
    if (count < reader.nn) refuse(file.name, "ends after %d of %d individuals", count, reader.nn);
}

// Codes that the format does not know read as missing. Where it knows none of them, the genotypes
// are in another coding, and every analysis would find nothing.
void require_genotypes(const DataSetReader& reader) {
    for (const Individual& individual : reader.individuals) {
        for (const Array<int>& chromosome : individual.markers) {
            if (std::ranges::any_of(chromosome, is_genotype)) return;
        }
    }
    refuse(reader.file.name, "none of its marker codes is a genotype (0, 1, 2, 10 or 12)");
}

// A name may begin with "-", but a line that begins with it is the next keyword: the list that
// should hold the name has run short.
std::string_view expect_name(InputFile& file, const char* what) {
    const std::string_view name = expect_token(file, what);
    const std::size_t at = name.data() - file.text.data();
    if (name.starts_with('-') && (at == 0 || file.text[at - 1] == '\n')) {
        refuse(location(file, name), "the list ends where %s should stand", what);
    }
    return name;
}

void read_individual_names(DataSetReader& reader) {
    while (Individual* individual = read_individual_number(reader)) {
        individual->name = expect_name(reader.file, "an individual's name");
    }
}

// A line that goes on with the next number, right after the list, holds a name beyond the count.
void note_name_on_next_line(InputFile& file, int count) {
    const std::size_t start = file.position;
    const std::string_view next = extract_field(1, read_text_line(file).value_or(""));
    if (parse_int(next) == count + 1) {
        note_token("names beyond the count of their traits, passed over", file, next);
    }
    file.position = start;
}

// The `count` pairs of number and name that follow a "-Names" line. The list may be left empty.
// Names are taken in order, so a number out of order would give a trait another's name.
Array<std::string> read_name_list(InputFile& file, int count) {
    Array<std::string> names;
    if (peek_token(file).starts_with('-')) return names;
    while (names.size() < count) {
        // The next keyword, where the list is a name short.
        if (const std::string_view next = peek_token(file);
            next.starts_with('-') && !parse_int(next)) {
            refuse(location(file, next), "the list ends after %d of its %d names", names.size(),
                   count);
        }
        const int number = expect_int(file, "the number before a trait's name");
        if (number != names.size() + 1) {
            refuse(location(file), "name %d of the list is numbered %d", names.size() + 1, number);
        }
        names.push_back(std::string(expect_name(file, "a trait's name")));
    }
    if (token_ended_line(file)) {
        note_name_on_next_line(file, count);
        return names;
    }
    const std::string_view beyond = extract_field(1, read_text_line(file).value_or(""));
    if (!beyond.empty() && !beyond.starts_with('#')) {
        note_token("names beyond the count of their traits, passed over", file, beyond);
    }
    return names;
}

// What a "-Names" line lists: the kind of trait that was last counted.
enum class Listed { nothing, traits, other_traits };

void read_listed_names(InputFile& file, Listed listed, GeneticMap& map) {
    if (listed == Listed::traits) map.trait_names = read_name_list(file, map.ntraits);
    if (listed == Listed::other_traits) map.other_names = read_name_list(file, map.nother);
}

struct DataHeader {
    Listed listed = Listed::nothing;
    bool has_sample_size = false;
    bool keeps_both_phases = false;  // the file holds stored codes: 2 is Aa and 3 is AA
    bool has_cross = false;
    bool has_four_alleles = false;  // by the first -cross line before the data
    bool has_data = false;
};

// The lines up to and including "-s".
DataHeader read_data_header(InputFile& file, Listed at_first, GeneticMap& map) {
    DataHeader header{at_first};
    while (const auto line = read_text_line(file)) {
        if (line->starts_with("-ot")) {
            map.nother = read_count(file, *line, 0);
            map.other_names = {};
            header.listed = Listed::other_traits;
        } else if (line->starts_with("-o")) {
            header.keeps_both_phases = true;
        }
        if (line->starts_with("-c") && !header.has_cross) {
            header.has_cross = true;
            header.has_four_alleles =
                parse_cross_type(std::string(extract_field(2, *line))).cross ==
                CrossCode::four_allele;
        }
        if (line->starts_with("-n")) header.has_sample_size = true;
        if (line->starts_with("-t")) header.listed = Listed::traits;
        if (line->starts_with("-N")) read_listed_names(file, header.listed, map);
        header.has_data = line->starts_with("-s");
        if (header.has_data) break;
    }
    return header;
}

// After the data a list stands far from its count, and its title says more than the order.
Listed listed_by_title(std::string_view line, Listed last_counted) {
    const std::string title = lowercase_string(line);
    if (title.find("other") != std::string::npos) return Listed::other_traits;
    return title.find("trait") != std::string::npos ? Listed::traits : last_counted;
}

// The line that begins another data set in the same file.
bool begins_data_set(std::string_view line) {
    return line.starts_with("-s") || line.starts_with("-n");
}

// The lines after the data block, up to another data set, which is left unread. True when they
// end with the line that opens the individuals' names.
bool read_data_trailer(InputFile& file, const DataHeader& header, GeneticMap& map) {
    std::optional<Listed> counted;
    for (std::size_t start = file.position; const auto line = read_text_line(file);
         start = file.position) {
        if (line->starts_with("-I")) return true;
        if (begins_data_set(*line) && (header.has_sample_size || line->starts_with("-s"))) {
            file.position = start;
            break;
        }
        if (line->starts_with("-t")) counted = Listed::traits;
        if (line->starts_with("-ot")) counted = Listed::other_traits;
        if (line->starts_with("-N") && parse_int(peek_token(file))) {
            read_listed_names(file, counted.value_or(listed_by_title(*line, header.listed)), map);
        }
    }
    return false;
}

// A file may hold several data sets: the lines that Tambrel's interactive crosses print go one
// after another into one file. Only the first is read. Where the next comes with a header of its
// own, two files have been joined, and the user meant all their individuals. `end` is the end of
// the first data block.
void check_later_data_sets(InputFile& file, std::size_t end) {
    file.position = end;
    std::optional<std::string_view> header;
    while (const auto line = read_text_line(file)) {
        const std::vector<std::string_view> fields = split_fields(*line);
        if (!header && std::ranges::count(fields, "-filetype") > 0) header = *line;
        if (!begins_data_set(*line)) continue;
        if (header) {
            refuse(location(file, *header),
                   "a second data set begins here, with a header of its own: the programs read "
                   "only the first, so give each data set a file of its own");
        }
        return note_trouble_once("data sets after the first in a file, passed over",
                                 location(file, *line));
    }
}

// ---- Writing ----

int written_code(int code, const CrossType& cross, MarkerCoding coding) {
    if (coding == MarkerCoding::two_alleles) {
        if (code == stored_code::Aa) return file_heterozygote;
        return code == stored_code::AA ? file_AA : code;
    }
    if (cross.test_cross == TestCross::to_p1) return code_group_index(code);
    if (cross.test_cross == TestCross::to_p2) return code_position_in_group(code) - 3;
    return code;
}

// "%3d ". A data set is mostly single digits, and formatting each would take most of the time.
void append_code(std::string& text, int code) {
    if (code >= 0 && code <= 9) {
        const char field[] = {' ', ' ', static_cast<char>('0' + code), ' '};
        text.append(field, sizeof field);
    } else {
        text += formatted("%3d ", code);
    }
}

void write_entry(const Individual& individual, const CrossType& cross, MarkerCoding coding,
                 OutputFile& file) {
    std::string codes;
    for (const Array<int>& chromosome : individual.markers) {
        codes += "\n    ";
        for (const int code : chromosome) append_code(codes, written_code(code, cross, coding));
    }
    write_text(file, codes);
    for (const double value : individual.traits) {
        if (has_value(value)) {
            print(file, "\n %24.12f", value);
        } else {
            print(file, "\n  .  ");
        }
    }
    for (const std::string& text : individual.other_traits) {
        print(file, "\n           %s", text.c_str());
    }
}

void write_name_list(const char* title, const Array<std::string>& names, OutputFile& file) {
    if (names.empty()) return;
    write_text(file, title);
    for (int i = 1; i <= names.last(); ++i) print(file, "\n %2d %s", i, names[i].c_str());
}

void write_data_header(const CrossType& cross, const GeneticMap& map, const Sample& kept,
                       OutputFile& file) {
    print(file, "\n-n       %4zu   is the sample size", kept.size());
    print(file, "\n-p       %4d   is one more than the number of markers", map.total_markers + 1);
    print(file, "\n-cross   %s   is the type of cross", recorded_cross_name(cross).c_str());
    print(file, "\n-traits  %4d   is the number of traits", map.ntraits);
    write_name_list("\n-Names of the traits...", map.trait_names, file);
    print(file, "\n-otraits %4d   is the number of other traits", map.nother);
    write_name_list("\n-Names of the other traits...", map.other_names, file);
    print(file, "\n#From here, the first number is the individual\n");
    print(file, "# the second is a 1 or 2 (for BC1, BC2 in Design III),\n");
    print(file, "# and then come the %3d marker values and finally the trait values.\n-s",
          map.total_markers);
}

void write_individual_names(const Sample& kept, OutputFile& file) {
    const auto has_name = [](const Individual* individual) { return !individual->name.empty(); };
    if (std::ranges::none_of(kept, has_name)) return;
    print(file, "\n-IndividualNames ");
    for (std::size_t i = 0; i < kept.size(); ++i) {
        if (has_name(kept[i])) print(file, "\n%3zu   %s ", i + 1, kept[i]->name.c_str());
    }
    print(file, "\n-unIndividualNames\n-q\n");
}

}  // namespace

// A data set of genotypes alone has "-traits 0".
DataSetSize read_sample_size_and_traits(InputFile& file) {
    require_plain_text(file);
    std::optional<int> nn;
    std::optional<int> traits;
    file.position = 0;
    while (const auto line = read_text_line(file)) {
        if (line->starts_with("-n")) nn = read_count(file, *line, 1);
        if (line->starts_with("-t")) traits = read_count(file, *line, 0);
        if (nn && traits) {
            if (can_hold_tokens(file, *traits)) return {*nn, *traits};
            refuse(file.name, "is too short for %d traits", *traits);
        }
        if (line->starts_with("-q")) {
            print("\nYou did not specify n and t...\n");
            refuse(file.name, "lacks its -n or its -traits line");
        }
    }
    report_early_end();
    refuse(file.name, is_blank(file) ? "is empty" : "ends before its -n and -traits lines");
}

std::optional<CrossType> read_cross_type(InputFile& file) {
    file.position = 0;
    while (const auto line = read_text_line(file)) {
        if (line->starts_with("-c")) return parse_cross_type(std::string(extract_field(2, *line)));
        if (line->starts_with("-q")) {
            print("\nYou did not specify the type of cross...\n");
            return std::nullopt;
        }
    }
    report_early_end();
    return std::nullopt;
}

Individuals read_data_set(InputFile& file, const DataSetSize& size, GeneticMap& map) {
    set_trait_count(map, size.traits);
    file.position = 0;
    const DataHeader header = read_data_header(file, Listed::nothing, map);
    if (!header.has_data) refuse(file.name, "has no -s line that starts its data");

    DataSetReader reader{file, map, size.nn, header.keeps_both_phases, header.has_four_alleles};
    read_data_block(reader);
    const std::size_t end = file.position;
    require_genotypes(reader);
    if (read_data_trailer(file, header, map)) read_individual_names(reader);
    check_later_data_sets(file, end);
    classify_markers(reader.individuals, map);
    return std::move(reader.individuals);
}

Array<std::string> read_trait_names(InputFile& file, int traits) {
    GeneticMap map{.ntraits = traits};
    file.position = 0;
    read_data_trailer(file, read_data_header(file, Listed::traits, map), map);
    return map.trait_names;
}

void write_data_set(const CrossType& cross, const GeneticMap& map, const Individuals& individuals,
                    OutputFile& file, MarkerCoding coding) {
    const Sample kept = kept_individuals(individuals);
    write_data_header(cross, map, kept, file);
    for (std::size_t i = 0; i < kept.size(); ++i) {
        print(file, "\n%3zu %2d ", i + 1, kept[i]->backcross);
        write_entry(*kept[i], cross, coding, file);
    }
    print(file, "\n-e\n-q\n\n");
    write_individual_names(kept, file);
}

int code_group_index(int code) {
    return code >= 1 && code <= 16 ? (code - 1) / 4 + 1 : 4;
}

int code_position_in_group(int code) {
    return code >= 1 && code <= 16 ? (code - 1) % 4 + 1 : 4;
}

}  // namespace vintara
