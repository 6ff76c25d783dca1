/*
 * Writes a data set as an R script that holds the values and analyses them. Markers, other traits
 * and traits first become one vector per variable, with a value for each kept individual, and are
 * then gathered into the data frames Markers, OTraits and Traits. The models come last because
 * they refer to those frames by name. One set of variable names, made once for R, serves the
 * vectors, the frames and the models, which keeps the references consistent.
 */
#include "base/text.h"
#include "dataset/exports.h"
#include "dataset/identifiers.h"
#include "dataset/rows.h"

namespace vintara {
namespace {

constexpr const char* not_available = "NA";
// The quotation marks belong to the symbols, so R reads genotypes as strings. NA has none, since
// quoted it would be an ordinary category instead of a missing value.
constexpr GenotypeSymbols symbols{R"("AA")", R"("Aa")", R"("aa")",
                                  R"("A-")", R"("a-")", not_available};
constexpr const char* indented_line = "\n     ";

// Bytes beyond ASCII are escaped too: in some encodings they would swallow the next character.
std::string category_literal(const std::string& text) {
    if (text == missing_category) return not_available;
    std::string literal = "\"";
    for (const unsigned char c : text) {
        if (c == '"' || c == '\\') literal += '\\';
        // The octal code has three digits, so a digit that follows in the text cannot be taken for
        // part of it: a tab before "7" becomes \0117. The unsigned char keeps bytes above 127 from
        // turning negative.
        literal +=
            c < ' ' || c > '~' ? formatted("\\%03o", c) : std::string(1, static_cast<char>(c));
    }
    return literal + '"';
}

// A new line starts before every name whose number is a multiple of `period`.
void write_names(const Array<std::string>& names, int period, const char* separator,
                 OutputFile& file) {
    for (int k = 1; k <= names.last(); ++k) {
        // The last name gets no separator, so the caller decides what follows. With period 8,
        // breaks come before names 8, 16 and so on; R reads on across them because the parenthesis
        // is still open.
        print(file, "%s%s%s", k % period == 0 ? indented_line : "", names[k].c_str(),
              k < names.last() ? separator : "");
    }
}

void write_markers(const GeneticMap& map, const Variables& variables,
                   const Individuals& individuals, OutputFile& file) {
    for (const MarkerPlace place : marker_places(map)) {
        print(file, "\n%s <- c( ", variables.markers[place.chrom][place.marker].c_str());
        write_genotype_row(individuals, place, {10, "\n               ", ", "}, symbols, file);
        print(file, ") \n");
    }
    print(file, "\nMarkers <- data.frame(");
    for (int c = 1; c <= map.nchrom; ++c) {
        write_names(variables.markers[c], 8, ",", file);
        // Supplies the comma between chromosomes that write_names leaves out, and closes the frame
        // after the last one.
        write_text(file, c < map.nchrom ? ",\n     " : ")\n");
    }
}

void write_other_traits(const Array<std::string>& names, const Individuals& individuals,
                        OutputFile& file) {
    // Without other traits there is no OTraits frame.
    if (names.empty()) return;
    for (int k = 1; k <= names.last(); ++k) {
        const auto text = [k](const Individual& one) {
            return category_literal(one.other_traits[k]);
        };
        print(file, "\n%s <- c(  ", names[k].c_str());
        write_row(individuals, {20, "\n        ", ", "}, text, file);
        print(file, ")\n");
    }
    print(file, "\nOTraits <- data.frame(");
    write_names(names, 8, ", ", file);
    print(file, ")\n");
}

void write_traits(const Array<std::string>& names, const Individuals& individuals,
                  OutputFile& file) {
    for (int t = 1; t <= names.last(); ++t) {
        const auto text = [t](const Individual& one) {
            return has_value(one.traits[t]) ? formatted("%f", one.traits[t]) : not_available;
        };
        print(file, "\n%s <- c( ", names[t].c_str());
        write_row(individuals, {6, indented_line, ", "}, text, file);
        print(file, ")\n");
    }
    print(file, "\nTraits <- data.frame(");
    write_names(names, 6, ", ", file);
    print(file, ")\n");
}

void write_models(const GeneticMap& map, const Variables& variables, int t, OutputFile& file) {
    const char* const trait = variables.traits[t].c_str();
    for (int k = 1; k <= map.nother; ++k) {
        print(file, "\nout <- lm( Traits$%s ~ OTraits$%s", trait, variables.others[k].c_str());
        // The result name is built from numbers: trait 1 and other trait 2 give result.t1o2. `out`
        // is overwritten by the next model, while the anova tables stay available under their own
        // names.
        print(file, " )\nprint(result.t%do%d   <- anova(out))\n", t, k);
    }
    for (const auto [c, m] : marker_places(map)) {
        print(file, "\nout <- lm( Traits$%s ~ Markers$%s", trait, variables.markers[c][m].c_str());
        print(file, " )\nprint(result.t%dc%dm%d   <- anova(out))\n", t, c, m);
    }
}

}  // namespace

void write_r_script(const GeneticMap& map, const Individuals& individuals, OutputFile& file) {
    const Variables variables = name_variables(map, Language::r);
    write_markers(map, variables, individuals, file);
    write_other_traits(variables.others, individuals, file);
    write_traits(variables.traits, individuals, file);
    for (int t = 1; t <= map.ntraits; ++t) write_models(map, variables, t, file);
}

}  // namespace vintara
