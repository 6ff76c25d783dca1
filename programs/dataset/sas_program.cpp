/*
 * Writes a data set as a SAS program: a DATA step with the values inline, then an analysis of
 * variance of each trait on each other trait and each marker. The INPUT statement and the data
 * lines are written by separate functions that must list the columns in the same order, as SAS
 * matches them by position.
 */
#include "base/text.h"
#include "dataset/exports.h"
#include "dataset/identifiers.h"
#include "dataset/rows.h"

namespace vintara {
namespace {

// Each symbol ends in the space that separates it from the next column. The lone point is how SAS
// writes a missing number.
constexpr GenotypeSymbols symbols{"4 ", "2 ", "0 ", "3 ", "1 ", ". "};

// A semicolon ends the data lines, and a control character may end a line. They are written as
// "%" and their hexadecimal code, which keeps different categories apart.
std::string category_text(const std::string& text) {
    std::string safe;
    for (const unsigned char c : text) {
        safe += c == ';' || c < ' ' ? formatted("%%%02X", c) : std::string(1, static_cast<char>(c));
    }
    // Pads to two characters and adds the separating space, so "a" becomes " a ".
    return formatted("%2s ", safe.c_str());
}

void write_input_statement(const Variables& variables, OutputFile& file) {
    print(file, "INPUT ");
    // The dollar sign declares a character variable; markers and traits are read as numbers.
    for (const std::string& name : variables.others) print(file, "%s $ ", name.c_str());
    for (const Array<std::string>& chromosome : variables.markers) {
        for (const std::string& name : chromosome) print(file, "%s ", name.c_str());
        print(file, "\n");
    }
    for (const std::string& name : variables.traits) print(file, "%s ", name.c_str());
    print(file, ";\n");
}

void write_data_line(const Individual& individual, OutputFile& file) {
    // The line break leads because "CARDS;" is written without one.
    std::string line = "\n";
    for (const std::string& text : individual.other_traits) line += category_text(text);
    for (const Array<int>& chromosome : individual.markers) {
        for (const int code : chromosome) line += genotype_symbol(symbols, code);
    }
    for (const double value : individual.traits) line += trait_text(value, symbols.missing);
    write_text(file, line);
}

void write_sas_anova_block(const std::string& factor, const std::string& response,
                           OutputFile& file) {
    // No data set is named, so SAS takes the one created last, which is that of the DATA step
    // above.
    print(file, "\n\nPROC ANOVA;");
    print(file, "\n\tCLASS %s %s;", response.c_str(), factor.c_str());
    print(file, "\n\tMODEL %s=%s;", response.c_str(), factor.c_str());
    print(file, "\n\tMEANS %s;", factor.c_str());
}

}  // namespace

void write_sas_program(const std::string& stem, const GeneticMap& map,
                       const Individuals& individuals, OutputFile& file) {
    const Variables variables = name_variables(map, Language::sas);
    print(file, "DATA %s;\n", as_identifier(strip_directory(stem), Language::sas).c_str());
    write_input_statement(variables, file);
    print(file, "CARDS;");
    for (const Individual* individual : kept_individuals(individuals)) {
        write_data_line(*individual, file);
    }
    // The break ends the last data line, and the semicolon on its own line ends the inline data.
    print(file, "\n;\n");
    for (const std::string& trait : variables.traits) {
        for (const std::string& other : variables.others) write_sas_anova_block(other, trait, file);
        for (const auto [c, m] : marker_places(map)) {
            write_sas_anova_block(variables.markers[c][m], trait, file);
        }
    }
    print(file, "\n\nRUN;\n\n");
}

}  // namespace vintara
