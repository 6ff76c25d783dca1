/*
 * Writes a data set as text that the reader of the same format takes back: first the counts, the
 * cross and the symbols, then blocks with one row for each marker, trait and other trait. The
 * keywords must come first, since the reader makes its individuals at the first -start and
 * translates symbols as it meets them. Rows carry no individual names, so a value belongs to an
 * individual by its position alone.
 */
#include "base/text.h"
#include "dataset/flexible.h"
#include "dataset/rows.h"

namespace vintara {
namespace {

// These must agree with the symbols in the table that write_keywords prints. The blank at the end
// of each keeps neighbouring values apart as tokens.
constexpr GenotypeSymbols symbols{"AA ", "Aa ", "aa ", "A- ", "a- ", "-- "};
constexpr RowLayout symbol_row{20, "\n        "};
constexpr RowLayout number_row{10, "\n        "};

void write_keywords(const CrossType& cross, const GeneticMap& map, const Individuals& individuals,
                    OutputFile& file) {
    print(file,
          "\n\tThis is a data set in the standard Vintara input format."
          "\n\tIt is defined in the manual and in the file cross.inp."
          "\n\tThis particular file was translated by Tambrel.\n\n");
    // Counts the kept individuals only. The reader takes exactly this many values from every row,
    // so the rows must hold the same individuals.
    print(file, "\n-SampleSize       %4zu   is the sample size",
          kept_individuals(individuals).size());
    print(file, "\n-Cross   %s   is the type of cross", recorded_cross_name(cross).c_str());
    print(file, "\n-traits  %4d   is the number of traits", map.ntraits);
    // The row of Design III halves is not counted here: with 2 other traits the file says 2,
    // though three rows follow.
    print(file, "\n-otraits %4d   is the number of other traits", map.nother);
    print(file,
          "\n-case  yes "
          "\n-TranslationTable    "
          "\n     AA    2    AA  "
          "\n     Aa    1    Aa  "
          "\n     aa    0    aa  "
          "\n     A-   12    A-  "
          "\n     a-   10    a-  "
          "\n     --   -1    --  "
          "\n-missingtrait .   A missing trait is encoded by a solitary period.");
}

void write_markers(const GeneticMap& map, const Individuals& individuals, OutputFile& file) {
    print(file, "\n-start markers ");
    for (const MarkerPlace place : marker_places(map)) {
        print(file, "\n%s  ", marker_name(map, place.chrom, place.marker).c_str());
        write_genotype_row(individuals, place, symbol_row, symbols, file);
    }
    print(file, "\n-stop markers ");
}

void write_traits(const GeneticMap& map, const Individuals& individuals, OutputFile& file) {
    print(file, "\n-start traits ");
    for (int t = 1; t <= map.ntraits; ++t) {
        print(file, "\n%s  ", map.trait_names[t].c_str());
        // The period is the symbol that -missingtrait declares.
        write_trait_row(individuals, t, number_row, ". ", file);
    }
    print(file, "\n-stop traits ");
}

void write_other_traits(const CrossType& cross, const GeneticMap& map,
                        const Individuals& individuals, OutputFile& file) {
    const bool has_halves = cross.test_cross == TestCross::design_iii;
    // Without other traits the block is still needed in Design III, to carry the halves.
    if (map.nother == 0 && !has_halves) return;
    print(file, "\n-start otraits ");
    for (int k = 1; k <= map.nother; ++k) {
        const auto text = [k](const Individual& one) { return one.other_traits[k] + ' '; };
        print(file, "\n%s  ", map.other_names[k].c_str());
        write_row(individuals, symbol_row, text, file);
    }
    if (has_halves) {
        const auto half = [](const Individual& one) { return formatted("%d ", one.backcross); };
        // Must stay last: the reader takes this name for the halves only once all declared other
        // traits are read, and before that for an ordinary trait.
        print(file, "\n%s ", design_iii_row_name);
        write_row(individuals, symbol_row, half, file);
    }
    print(file, "\n-stop otraits ");
}

}  // namespace

void write_flexible_data_set(const CrossType& cross, const GeneticMap& map,
                             const Individuals& individuals, OutputFile& file) {
    write_keywords(cross, map, individuals, file);
    write_markers(map, individuals, file);
    write_traits(map, individuals, file);
    write_other_traits(cross, map, individuals, file);
}

}  // namespace vintara
