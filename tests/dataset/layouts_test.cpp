// The layouts of the exports, written out by hand from their formats: other programs read these
// files, so a moved line break or blank is a fault even where our own readers would not mind.
#include <gtest/gtest.h>

#include "base/text.h"
#include "dataset/exports.h"
#include "dataset/flexible.h"
#include "dataset/letter_formats.h"
#include "genetics/map_function.h"
#include "support/files.h"

namespace vintara::test {
namespace {

// 61 individuals of an F2, so that every row of values breaks at least once: each is AA, Aa and
// aa at the markers m1 and m2 of chromosome 1 and m3 of chromosome 2, 10 cM apart, and has a
// yield of 2.5. The second is not kept, and the last has neither m3 nor a yield.
class Layout : public InScratchFolder {
protected:
    Layout() {
        map.intervals[1][1] = convert_map_distance(10.0, Conversion::centimorgans_to_fraction);
        recompute_map_statistics(map);
        map.marker_names = {"m1", "m2", "m3"};
        map.marker_name_index = {{1, 2}, {3}};
        map.trait_names = {"yield"};
        individuals = alloc_individuals(count, map);
        for (Individual& one : individuals) {
            one.markers = {{stored_code::AA, stored_code::Aa}, {stored_code::aa}};
            one.traits = {2.5};
        }
        individuals[2].keep = false;
        individuals[count].markers[2][1] = stored_code::missing;
        individuals[count].traits[1] = missing_trait;
    }

    std::string written(void (*writer)(const CrossType&, const GeneticMap&, const Individuals&,
                                       OutputFile&)) {
        OutputFile file = create_output("export");
        writer(cross, map, individuals, file);
        close_file(file);
        return read_file("export");
    }

    static constexpr int count = 61;
    GeneticMap map = create_map_record({2, 1});
    Individuals individuals;
    CrossType cross = parse_cross_type("SF2");
};

// A row of letters breaks before the 60th individual and a row of values before every tenth,
// counting those that are not kept: individuals 1 and 3 to 9 stand on the first line of values.
const std::string letter_rows = "\n*m1  " + std::string(58, 'A') + "\n        AA" +  //
                                "\n*m2  " + std::string(58, 'H') + "\n        HH" +  //
                                "\n*m3  " + std::string(58, 'B') + "\n        B-" +  //
                                "\n*yield  " + repeated(8, "2.500000 ") +
                                repeated(5, "\n" + repeated(10, "2.500000 ")) + "\n2.500000  - ";

// The distances of a map whose chromosomes differ in their counts, and a blank after the last name.
const std::string plabqtl_map = "\n*chrom1 2\nm1 10.000000\nm2 \n*chrom2 1\nm3 \n";

TEST_F(Layout, OfMapmakerRawData) {
    EXPECT_EQ(written(write_mapmaker_raw),
              "# Tambrel output file  -filetype mapmaker.raw\ndata type f2 intercross\n60 3 1 " +
                  letter_rows);
}

TEST_F(Layout, OfPlabqtlFilesByMarkerAndByIndividual) {
    EXPECT_EQ(written(write_plabqtl_by_marker),
              "data type f2 intercross  Tambrel output file -filetype plabqtl1.qdt  \n60 3 1 "
              "  2 1 0 0 2 1 \n0.0 " +
                  letter_rows + plabqtl_map);
    EXPECT_EQ(written(write_plabqtl_by_individual),
              "data type f2 intercross  Tambrel output file -filetype plabqtl0.qdt  \n60 3 1 "
              "  2 0 0 0 2 1 \n0.0 \nyield \nm1 m2 \nm3 " +
                  repeated(59, "\n2.500000 \nA H \nB ") + "\n - \nA H \n- " + plabqtl_map);
}

// Rows of symbols break before every 20th individual, and rows of values before every tenth.
TEST_F(Layout, OfTheFlexibleFormat) {
    const auto genotypes = [](const char* name, const std::string& symbol, const char* last) {
        return std::string("\n") + name + "  " + repeated(18, symbol) +
               repeated(2, "\n        " + repeated(20, symbol)) + "\n        " + symbol + last;
    };
    const std::string values = "\nyield  " + repeated(8, "2.500000 ") +
                               repeated(5, "\n        " + repeated(10, "2.500000 ")) +
                               "\n        2.500000 . ";
    EXPECT_EQ(written(write_flexible_data_set),
              "\n\tThis is a data set in the standard Vintara input format."
              "\n\tIt is defined in the manual and in the file cross.inp."
              "\n\tThis particular file was translated by Tambrel.\n\n"
              "\n-SampleSize         60   is the sample size"
              "\n-Cross   SF2   is the type of cross"
              "\n-traits     1   is the number of traits"
              "\n-otraits    0   is the number of other traits"
              "\n-case  yes "
              "\n-TranslationTable    "
              "\n     AA    2    AA  "
              "\n     Aa    1    Aa  "
              "\n     aa    0    aa  "
              "\n     A-   12    A-  "
              "\n     a-   10    a-  "
              "\n     --   -1    --  "
              "\n-missingtrait .   A missing trait is encoded by a solitary period."
              "\n-start markers " +
                  genotypes("m1", "AA ", "AA ") + genotypes("m2", "Aa ", "Aa ") +
                  genotypes("m3", "aa ", "-- ") + "\n-stop markers \n-start traits " + values +
                  "\n-stop traits ");
}

// Vectors of genotypes break before every tenth individual and those of values before every sixth.
TEST_F(Layout, OfTheRScript) {
    const auto vector = [](const char* name, const std::string& value, const char* last) {
        const std::string indent = "\n               ";
        return std::string("\n") + name + " <- c( " + repeated(8, value + ", ") +
               repeated(5, indent + repeated(10, value + ", ")) + indent + value + ", " + last +
               ") \n";
    };
    const auto model = [](const char* marker, const char* result) {
        return std::string("\nout <- lm( Traits$yield ~ Markers$") + marker +
               " )\nprint(result.t1" + result + "   <- anova(out))\n";
    };
    OutputFile file = create_output("export");
    write_r_script(map, individuals, file);
    close_file(file);
    EXPECT_EQ(read_file("export"),
              vector("m1", "\"AA\"", "\"AA\"") + vector("m2", "\"Aa\"", "\"Aa\"") +
                  vector("m3", "\"aa\"", "NA") + "\nMarkers <- data.frame(m1,m2,\n     m3)\n" +
                  "\nyield <- c( " + repeated(4, "2.500000, ") +
                  repeated(9, "\n     " + repeated(6, "2.500000, ")) + "\n     2.500000, NA)\n" +
                  "\nTraits <- data.frame(yield)\n" + model("m1", "c1m1") + model("m2", "c1m2") +
                  model("m3", "c2m1"));
}

TEST_F(Layout, OfTheSasProgram) {
    const auto anova = [](const char* factor) {
        return formatted("\n\nPROC ANOVA;\n\tCLASS yield %s;\n\tMODEL yield=%s;\n\tMEANS %s;",
                         factor, factor, factor);
    };
    OutputFile file = create_output("export");
    write_sas_program("trial", map, individuals, file);
    close_file(file);
    EXPECT_EQ(read_file("export"), "DATA trial;\nINPUT m1 m2 \nm3 \nyield ;\nCARDS;" +
                                       repeated(59, "\n4 2 0 2.500000 ") + "\n4 2 . . \n;\n" +
                                       anova("m1") + anova("m2") + anova("m3") + "\n\nRUN;\n\n");
}

}  // namespace
}  // namespace vintara::test
