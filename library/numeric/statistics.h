// Scales of the test statistic, moments of a sample, and the levels of a permutation test.
#pragma once

#include <array>
#include <span>

namespace vintara {

// Between the likelihood-ratio statistic -2 ln(L0/L1) and the LOD score log10(L1/L0).
double lr_to_lod(double lr);
double lod_to_lr(double lod);

struct Moments {
    int n = 0;
    std::array<double, 4> power_sums{};  // of x, x^2, x^3 and x^4
    double mean = 0.0;
    double variance = 0.0;  // with divisor n - 1
    double standard_deviation = 0.0;
    double skewness = 0.0;
    double kurtosis = 0.0;  // in excess of the normal distribution's
    double k3 = 0.0;        // third and fourth central moments, corrected for the sample size
    double k4 = 0.0;
    double g1 = 0.0;  // skewness and kurtosis from those
    double g2 = 0.0;
    double normality = 0.0;  // S = n (g2^2 + 4 g1^2) / 24, chi-square with 2 df for normal data
    double mean_absolute_deviation = 0.0;
};

// With three values or fewer only n is set; without variance, nothing that follows it.
Moments moment_statistics(std::span<const double> x);

// Ascending.
void heap_sort(std::span<double> v);

// The value h[trunc(share * P) + 1] of the P ascending maxima h, the index held within 1..P.
double permutation_quantile(std::span<const double> sorted_maxima, double share);

struct PermutationLevel {
    const char* alpha;  // as the reports show it, padded to one width
    double threshold;
};

// The four experimentwise significance levels that every permutation report gives.
std::array<PermutationLevel, 4> permutation_levels(std::span<const double> sorted_maxima);

}  // namespace vintara
