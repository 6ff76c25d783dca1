/*
 * Turns QTL genotypes into genetic values by summing additive, dominance and pairwise epistatic
 * terms, then adds normal noise to get the traits. assign_phenotypes stores the genetic values of
 * all individuals before it asks for the noise variance, because a heritability becomes a variance
 * through their spread.
 */
#include "dataset/phenotypes.h"

#include <cmath>

#include "numeric/random.h"

namespace vintara {
namespace {

struct Scores {
    double x;  // additive
    double z;  // dominance
};

// Codes other than AA and aa, so both phases of a heterozygote, score as Aa.
Scores genotype_scores(int code) {
    if (code == stored_code::AA) return {1.0, -0.5};
    if (code == stored_code::aa) return {-1.0, -0.5};
    return {0.0, 0.5};
}

// The first letter of an interaction goes with locus j and the second with l, so swapping the loci
// would exchange AD and DA.
double epistatic_value(const QtlModel& model, int trait, const Array<int>& genotypes, int j,
                       int l) {
    const auto effect = [&](Interaction type) {
        return epistatic_effect(model, trait, j, l, type);
    };
    const auto [xj, zj] = genotype_scores(genotypes[j]);
    const auto [xl, zl] = genotype_scores(genotypes[l]);
    return effect(Interaction::DD) * zj * zl + effect(Interaction::DA) * zj * xl +
           effect(Interaction::AD) * xj * zl + effect(Interaction::AA) * xj * xl;
}

// With a = 2 and d = 1 at two loci, the genotypes AA and Aa without epistasis give (2 - 0.5) + (0
// + 0.5) = 2.
double genetic_value(const QtlModel& model, int trait, const Array<int>& genotypes) {
    const std::span<const QtlRecord> qtls = qtls_of_trait(model, trait);
    const bool has_epistasis = !model.epistasis[trait].epi_aa_dd.empty();
    double value = 0.0;
    for (int j = 1; j <= genotypes.last(); ++j) {
        const auto [x, z] = genotype_scores(genotypes[j]);
        value += x * qtls[j - 1].additive;
        value += z * qtls[j - 1].dominance;
        for (int l = j + 1; has_epistasis && l <= genotypes.last(); ++l) {
            value += epistatic_value(model, trait, genotypes, j, l);
        }
    }
    return value;
}

double noise_variance(const Environment& environment, const Individuals& individuals, int trait) {
    if (environment.variance > 0.0) return environment.variance;
    if (environment.heritability <= 0.0) return 1.0;
    if (environment.heritability >= 1.0) return 0.0;
    // For heritability 0.25 and genetic variance 2 this is (4 - 1) * 2 = 6, and 2 / (2 + 6) is
    // 0.25 again.
    return (1.0 / environment.heritability - 1.0) * genetic_variance(individuals, trait);
}

}  // namespace

Array<double> compute_genetic_values(const QtlModel& model, const Individual& individual) {
    Array<double> values = dvector(1, model.qtl_per_trait.size());
    for (int t = 1; t <= values.last(); ++t) {
        values[t] = genetic_value(model, t, individual.qtl_genotypes[t]);
    }
    return values;
}

double genetic_variance(const Individuals& individuals, int trait) {
    const double n = individuals.size();
    if (n < 2.0) return 0.0;
    double sum = 0.0;
    double squares = 0.0;
    for (const Individual& individual : individuals) {
        const double g = individual.genetic_values[trait];
        sum += g;
        squares += g * g;
    }
    // The values 1, 2 and 3 give (14 - 36 / 3) / 2 = 1.
    const double variance = (squares - sum * sum / n) / (n - 1.0);
    return variance < 0.0 ? 0.0 : variance;  // by rounding, when all are equal
}

void assign_phenotypes(const QtlModel& model, const Environment& environment,
                       Individuals& individuals) {
    for (Individual& individual : individuals) {
        individual.genetic_values = compute_genetic_values(model, individual);
    }
    for (int t = 1; t <= model.qtl_per_trait.last(); ++t) {
        const double scale = std::sqrt(noise_variance(environment, individuals, t));
        for (Individual& individual : individuals) {
            // A deviate is drawn even when scale is 0, so their number does not depend on the
            // noise variance.
            individual.traits[t] = normal_deviate() * scale + individual.genetic_values[t];
        }
    }
}

}  // namespace vintara
