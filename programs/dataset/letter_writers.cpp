/*
 * Writes a data set as genotype letters, in one MAPMAKER layout and two PLABQTL layouts. Each
 * writer puts the cross in the format's terms, works out which cross a reader would take from
 * that, and leaves a note when the two differ. After the header come the data, by rows of markers
 * and traits or by individual; the PLABQTL writers end with the map. The header counts the kept
 * individuals only, so the data have to cover the same ones.
 */
#include <algorithm>

#include "base/notice.h"
#include "base/text.h"
#include "dataset/letter_formats.h"
#include "dataset/letter_input.h"
#include "dataset/rows.h"
#include "genetics/map_file.h"

namespace vintara {
namespace {

constexpr GenotypeSymbols letters{"A", "H", "B", "D", "C", "-"};
constexpr const char* missing_value = " - ";

bool is_intercross(const CrossType& cross) {
    return cross.cross == CrossCode::selfed || cross.cross == CrossCode::random_mated;
}

// The generation and the kind of cross, as the type of a MAPMAKER file gives them.
std::pair<const char*, const char*> cross_words(const CrossType& cross) {
    if (is_intercross(cross)) {
        // Only generation 3 has words of its own. A selfed generation 4 is written as f2
        // intercross and so reads back as RF2, which the note reports.
        if (cross.cross_gen == 3) return {"f3", "self"};
        return {"f2", "intercross"};
    }
    // Whatever is neither an intercross nor inbred goes out as a backcross, whichever parent it
    // was to.
    if (cross.cross != CrossCode::inbred) return {"f2", "backcross"};
    return {"ri", cross.cross_gen == inbred_by_selfing ? "self" : "sib"};
}

std::string cross_type_text(const CrossType& cross) {
    const auto [generation, kind] = cross_words(cross);
    return std::string(generation) + ' ' + kind;
}

bool holds_genotype(const Individuals& individuals, int code) {
    return std::ranges::any_of(kept_individuals(individuals), [code](const Individual* one) {
        return std::ranges::any_of(one->markers, [code](const Array<int>& chromosome) {
            return std::ranges::count(chromosome, code) > 0;
        });
    });
}

// The cross that a MAPMAKER reader takes the file for.
std::string mapmaker_cross_read_back(const CrossType& cross, const Individuals& individuals) {
    const auto [generation, kind] = cross_words(cross);
    // The string_view makes this compare the text; two char pointers would compare addresses.
    if (kind == std::string_view("backcross")) {
        // A backcross to the second parent whose kept individuals hold any AA, or no aa, reads
        // back as B1 and gets a note.
        return mapmaker_backcross(holds_genotype(individuals, stored_code::AA),
                                  holds_genotype(individuals, stored_code::aa));
    }
    // value() throws for words without an entry, so each pair that cross_words can give,
    // backcrosses aside, must be known to cross_of_mapmaker_type.
    return cross_of_mapmaker_type(generation, kind).value();
}

// The analyses take an F2 by random mating for one by selfing.
bool is_read_back_alike(const CrossType& cross, const std::string& read_back) {
    // RF2 is renamed on both sides of the comparison, so an RF2 that reads back as SF2, or the
    // reverse, causes no note.
    const auto name = [](const CrossType& one) {
        const std::string standard = standard_cross_name(one);
        return standard == "RF2" ? std::string("SF2") : standard;
    };
    return name(cross) == name(parse_cross_type(read_back));
}

void note_cross_read_back(const CrossType& cross, const std::string& read_back,
                          const OutputFile& file) {
    if (is_read_back_alike(cross, read_back)) return;
    note_trouble(
        "crosses that the format cannot name, written as another",
        formatted("%s in %s, which reads back as %s", cross_name_as_given(cross).c_str(),
                  file.name.c_str(), standard_cross_name(parse_cross_type(read_back)).c_str()));
}

// Covariates among them: an analysis of the file read back would go without them.
void note_other_traits_left_out(const GeneticMap& map, const OutputFile& file) {
    if (map.nother == 0) return;
    // One note stands for all the other traits: the first is named as an example, and their number
    // is passed along.
    note_trouble("other traits, which the format cannot hold, left out",
                 formatted("%s in %s", quote(map.other_names[1]).c_str(), file.name.c_str()),
                 map.nother);
}

void write_counts(const GeneticMap& map, const Individuals& individuals, OutputFile& file) {
    print(file, "\n%zu %d %d ", kept_individuals(individuals).size(), map.total_markers,
          map.ntraits);
}

void write_marker_and_trait_rows(const GeneticMap& map, const Individuals& individuals,
                                 OutputFile& file) {
    for (const MarkerPlace place : marker_places(map)) {
        print(file, "\n*%s  ", marker_name(map, place.chrom, place.marker).c_str());
        write_genotype_row(individuals, place, {60, "\n        "}, letters, file);
    }
    for (int t = 1; t <= map.ntraits; ++t) {
        print(file, "\n*%s  ", map.trait_names[t].c_str());
        write_trait_row(individuals, t, {10, "\n"}, missing_value, file);
    }
}

// The values are written out, both in the file type's name and as a number in the header, so they
// must not be changed.
enum class PlabqtlLayout { by_individual = 0, by_marker = 1 };

void write_plabqtl_header(const CrossType& cross, const GeneticMap& map,
                          const Individuals& individuals, PlabqtlLayout layout, OutputFile& file) {
    const bool is_inbred = cross.cross == CrossCode::inbred;
    // A backcross keeps code 2 and reads back as SF2, with a note. An intercross gives its
    // generation, so SF3 gives 3. Inbred lines of generation 0 get code 1, which reads back as
    // Ri0; other inbred lines keep 2 and are told apart by design number 2.
    int population_code = 2;
    if (is_intercross(cross)) population_code = cross.cross_gen;
    if (is_inbred && cross.cross_gen == 0) population_code = 1;
    const int design_number = is_inbred && cross.cross_gen != 0 ? 2 : 1;
    note_cross_read_back(cross, cross_of_population_code(population_code), file);
    note_other_traits_left_out(map, file);

    print(file, "data type %s  Tambrel output file -filetype plabqtl%d.qdt  ",
          cross_type_text(cross).c_str(), static_cast<int>(layout));
    write_counts(map, individuals, file);
    print(file, "  %d %d 0 0 %d %d \n", map.nchrom, static_cast<int>(layout), population_code,
          design_number);
    for (int t = 1; t <= map.ntraits; ++t) print(file, "0.0 ");
}

void write_plabqtl_individual(const Individual& individual, OutputFile& file) {
    std::string text = "\n";
    for (const double value : individual.traits) text += trait_text(value, missing_value);
    // Each chromosome starts a line, after the traits. The heading lists the names in the same
    // order, so a change to one needs the same change in the other.
    for (const Array<int>& chromosome : individual.markers) {
        text += '\n';
        for (const int code : chromosome) text.append(genotype_symbol(letters, code)) += ' ';
    }
    write_text(file, text);
}

}  // namespace

void write_mapmaker_raw(const CrossType& cross, const GeneticMap& map,
                        const Individuals& individuals, OutputFile& file) {
    note_cross_read_back(cross, mapmaker_cross_read_back(cross, individuals), file);
    note_other_traits_left_out(map, file);
    print(file, "# Tambrel output file  -filetype mapmaker.raw\ndata type %s",
          cross_type_text(cross).c_str());
    write_counts(map, individuals, file);
    write_marker_and_trait_rows(map, individuals, file);
}

void write_plabqtl_by_marker(const CrossType& cross, const GeneticMap& map,
                             const Individuals& individuals, OutputFile& file) {
    write_plabqtl_header(cross, map, individuals, PlabqtlLayout::by_marker, file);
    write_marker_and_trait_rows(map, individuals, file);
    write_plabqtl_map_section(map, file);
}

void write_plabqtl_by_individual(const CrossType& cross, const GeneticMap& map,
                                 const Individuals& individuals, OutputFile& file) {
    write_plabqtl_header(cross, map, individuals, PlabqtlLayout::by_individual, file);
    print(file, "\n");
    for (const std::string& name : map.trait_names) print(file, "%s ", name.c_str());
    for (const auto [c, m] : marker_places(map)) {
        print(file, "%s%s ", m == 1 ? "\n" : "", marker_name(map, c, m).c_str());
    }
    for (const Individual* individual : kept_individuals(individuals)) {
        write_plabqtl_individual(*individual, file);
    }
    write_plabqtl_map_section(map, file);
}

}  // namespace vintara
