/*
 * Checks simulated lines and writes them, either in the run's output format or as a four-allele
 * cross with a parent's QTL genotypes ahead of the data. Both writers first go through the trait
 * values, refusing what cannot be stored and noting traits that do not vary, and only then produce
 * output. In write_line, four-allele markers keep their coding in the standard format and are
 * reduced to two alleles for the others; the reduction works on a copy, so the population keeps
 * its own codes.
 */
#include "dataset/line_output.h"

#include <cmath>

#include "base/notice.h"
#include "base/text.h"
#include "dataset/rows.h"
#include "frame/study.h"

namespace vintara {
namespace {

// A value far enough below 0 would be written as missing.
void require_storable_values(const Individuals& individuals, const std::string& model_name) {
    for (const Individual& individual : individuals) {
        for (int t = 1; t <= individual.traits.last(); ++t) {
            // Infinity and NaN get a test of their own besides the one for missing values, as an
            // upward overflow lies far from the range where those begin.
            if (std::isfinite(individual.traits[t]) && has_value(individual.traits[t])) continue;
            refuse(model_name,
                   "trait %d takes values that overflow or fall to -1000000, where missing values "
                   "begin: use smaller effects or less noise (-H, -E)",
                   t);
        }
    }
}

// Without genetic variance the heritability adds no noise, nor does a heritability of 1, and such a
// trait is one value that every analysis of the data set fails on.
void note_constant_traits(const Population& population, const Individuals& individuals,
                          const std::string& file) {
    const Environment& environment = population.environment;
    // A single individual cannot vary, and environmental variance above 0 adds noise of its own,
    // so in neither case is anything reported.
    if (individuals.size() < 2 || environment.variance > 0.0) return;
    for (int t = 1; t <= population.map.ntraits; ++t) {
        if (varies(individuals, t)) continue;
        const char* const genetics = population.model.qtl_per_trait[t] == 0
                                         ? "the model gives it no QTL"
                                         : "its QTL give every individual one genetic value";
        const char* const noise = environment.heritability >= 1.0
                                      ? "a heritability of 1 adds no noise"
                                      : "a heritability adds no noise to a trait without "
                                        "genetic variance";
        note_trouble(
            "traits that the simulation makes constant, which no analysis can fit",
            formatted("trait %d (%s) in %s, %g in all %d individuals: %s, and %s; -E above 0 adds "
                      "noise of its own",
                      t, quote(population.map.trait_names[t]).c_str(), file.c_str(),
                      individuals[1].traits[t], individuals.size(), genetics, noise));
    }
}

// The stored code that a four-allele marker has once the standard format is read back.
int two_allele_code(int code, TestCross parent) {
    // Towards the first parent only the group counts: group 1 becomes aA, the others AA. Towards
    // the second only the position in the group counts: 3 becomes aa, a higher one aA, and 1 and 2
    // become missing. With neither parent the result is missing throughout.
    if (parent == TestCross::to_p1) {
        return code_group_index(code) == 1 ? stored_code::aA : stored_code::AA;
    }
    const int y = code_position_in_group(code);
    if (parent != TestCross::to_p2 || y < 3) return stored_code::missing;
    return y == 3 ? stored_code::aa : stored_code::aA;
}

Individuals with_two_alleles(Individuals individuals, TestCross parent) {
    for (Individual& individual : individuals) {
        for (Array<int>& chromosome : individual.markers) {
            for (int& code : chromosome) code = two_allele_code(code, parent);
        }
    }
    return individuals;
}

void write_qtl_genotypes(const QtlModel& model, const Individual& parent, OutputFile& file) {
    for (int t = 1; t <= model.qtl_per_trait.last(); ++t) {
        print(file, "\n\n# Trait %2d\n-Values Chrom Mark     C1       C2      Add.      Dom.  ", t);
        int j = 0;
        for (const QtlRecord& qtl : qtls_of_trait(model, t)) {
            // j counts along with qtls_of_trait, so the parent's genotypes must be stored from 1
            // in the order in which that function gives the trait's QTL.
            print(file, "\n  %2d  ", parent.qtl_genotypes[t][++j]);
            print(file, "  %3d  %3d  %8.4f %8.4f %8.4f %8.4f", qtl.chrom, qtl.marker, qtl.r_left,
                  qtl.r_right, qtl.additive, qtl.dominance);
        }
    }
}

}  // namespace

void write_line(const Population& population, int number, Outputs& outputs) {
    const ParamRecord& params = outputs.run.params;
    const Individuals& individuals = population.lines[number].individuals;
    require_storable_values(individuals, params.qtl);
    note_constant_traits(population, individuals, params.ifile);
    if (population.cross.cross != CrossCode::four_allele) {
        write_individuals(outputs, population.map, individuals);
    } else if (static_cast<OutputFormat>(params.gout) == OutputFormat::standard) {
        write_individuals(outputs, population.map, individuals, MarkerCoding::four_alleles);
    } else {
        write_individuals(outputs, population.map,
                          with_two_alleles(individuals, population.cross.test_cross));
    }
}

void write_four_allele_cross(const Population& population, Outputs& outputs) {
    const Run& run = outputs.run;
    // The last line is the one written, so the cross must be the latest line added and the
    // population must not be empty.
    const Individuals& individuals = population.lines[population.lines.last()].individuals;
    require_storable_values(individuals, run.params.qtl);
    note_constant_traits(population, individuals, run.params.ifile);
    // The data go out in the standard format here, so its number of decimals applies, whatever
    // format the run asks for.
    note_traits_cut_short(population.map, individuals, standard_decimals);
    // Any test cross other than to_p1 selects the second parent line and the heading Maternally.
    // Only the first individual of that line is read, so the line must hold at least one.
    const bool is_paternal = population.cross.test_cross == TestCross::to_p1;
    const Individual& parent = population.lines[is_paternal ? p1_line : p2_line].individuals[1];

    OutputFile& file = start_data_set_anew(outputs);
    print(file, "# %12ld \n\t%s\n\tThis output file (%s) is for %s...\n", run.origin.seed,
          version_line, run.params.ifile.c_str(), run.origin.program.c_str());
    print(file, "\tIt is %s\n", run.origin.start_time.c_str());
    print(file, "#\n#\n#%s derived markers\n#", is_paternal ? "Paternally" : "Maternally");
    write_qtl_genotypes(population.model, parent, file);
    write_data_set(population.cross, population.map, individuals, file, MarkerCoding::four_alleles);
}

}  // namespace vintara
