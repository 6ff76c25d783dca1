/*
 * Converts between the two scales of the test statistic, summarises a sample and reads thresholds
 * off permutation maxima. moment_statistics passes over the data twice, first about 0 for the raw
 * power sums and the mean, then about that mean for the rest. The quantile functions index their
 * input directly, so it must already be ascending, as heap_sort leaves it.
 */
#include "numeric/statistics.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace vintara {
namespace {

// An LR of 13.82 is thus a LOD of 3.
constexpr double lr_per_lod = 2.0 * std::numbers::ln10;

struct DeviationSums {
    double absolute = 0.0;
    std::array<double, 4> powers{};
};

DeviationSums deviation_sums(std::span<const double> x, double centre) {
    DeviationSums sums;
    for (const double value : x) {
        const double d = value - centre;
        const double square = d * d;
        sums.absolute += std::abs(d);
        sums.powers[0] += d;
        sums.powers[1] += square;
        sums.powers[2] += square * d;
        sums.powers[3] += square * square;
    }
    return sums;
}

}  // namespace

double lr_to_lod(double lr) {
    return lr / lr_per_lod;
}

double lod_to_lr(double lod) {
    return lod * lr_per_lod;
}

Moments moment_statistics(std::span<const double> x) {
    Moments m{static_cast<int>(x.size())};
    // The divisor of k4 contains n - 3, which is 0 for three values.
    if (m.n <= 3) return m;
    const double n = m.n;
    m.power_sums = deviation_sums(x, 0.0).powers;
    m.mean = m.power_sums[0] / n;
    const DeviationSums central = deviation_sums(x, m.mean);
    const auto [drift, squares, cubes, fourths] = central.powers;
    // In exact arithmetic drift is 0; subtracting its square corrects for the rounding of the
    // mean.
    m.variance = (squares - drift * drift / n) / (n - 1.0);
    if (!(m.variance > 0.0)) return m;

    m.standard_deviation = std::sqrt(m.variance);
    const double sd_cubed = m.variance * m.standard_deviation;
    const double sd_fourth = m.variance * m.variance;
    m.mean_absolute_deviation = central.absolute / n;
    m.skewness = cubes / (sd_cubed * n);
    m.kurtosis = fourths / (sd_fourth * n) - 3.0;
    m.k3 = n * cubes / ((n - 1.0) * (n - 2.0));
    m.k4 = n * (n + 1.0) * fourths / ((n - 1.0) * (n - 2.0) * (n - 3.0));
    m.g1 = m.k3 / sd_cubed;
    m.g2 = m.k4 / sd_fourth - 3.0;
    m.normality = n * (m.g2 * m.g2 + 4.0 * m.g1 * m.g1) / 24.0;
    return m;
}

void heap_sort(std::span<double> v) {
    std::ranges::make_heap(v);
    std::ranges::sort_heap(v);
}

double permutation_quantile(std::span<const double> sorted_maxima, double share) {
    // A product such as 0.29 * 100 must not fall short of the whole number that it stands for.
    constexpr double rounding = 1e-9;
    const auto count = static_cast<double>(sorted_maxima.size());
    // There must be at least one value. With 1000 maxima a share of 0.95 gives index 950, the
    // 951st value; a share of 1 is held at the last.
    const double below = std::clamp(share * count + rounding, 0.0, count - 1.0);
    return sorted_maxima[static_cast<std::size_t>(below)];
}

std::array<PermutationLevel, 4> permutation_levels(std::span<const double> sorted_maxima) {
    // Each share is 1 minus the level beside it: of 1000 maxima, 100 lie from the 0.1 threshold
    // upwards.
    return {{{"0.1  ", permutation_quantile(sorted_maxima, 0.9)},
             {"0.05 ", permutation_quantile(sorted_maxima, 0.95)},
             {"0.025", permutation_quantile(sorted_maxima, 0.975)},
             {"0.01 ", permutation_quantile(sorted_maxima, 0.99)}}};
}

}  // namespace vintara
