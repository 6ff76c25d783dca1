/*
 * Inverts symmetric matrices with covariance_det_inverse, then checks the log of the absolute
 * determinant and, entry by entry, that matrix times inverse is the identity.
 */
#include "multitrait/covariance.h"

#include <gtest/gtest.h>

#include <cmath>

namespace vintara::test {
namespace {

TEST(Covariance, InverseAndDeterminantWhetherPositiveDefiniteOrNot) {
    const std::pair<Matrix<double>, double> cases[] = {
        {{{4, 2, 1}, {2, 3, 0}, {1, 0, 2}}, 13.0},
        {{{1, 2, 0}, {2, 1, 1}, {0, 1, 2}}, -7.0},
        {{{4e200, 2}, {2, 3e-200}}, 8.0},  // traits in very different units
    };
    for (const auto& [s, det] : cases) {
        Covariance covariance{s};
        ASSERT_EQ(covariance_det_inverse(covariance), Trouble::none);
        EXPECT_NEAR(covariance.log_det, std::log(std::abs(det)), 1e-12);
        for (int i = 1; i <= s.size(); ++i) {
            for (int j = 1; j <= s.size(); ++j) {
                double product = 0.0;
                for (int k = 1; k <= s.size(); ++k) product += s[i][k] * covariance.inverse[k][j];
                // Entry i, j carries the units of trait i over trait j, and the scaling removes
                // them. The roots are taken singly, since 3e-200 / 4e200 would underflow to 0.
                EXPECT_NEAR(product * std::sqrt(s[j][j]) / std::sqrt(s[i][i]), i == j, 1e-12);
            }
        }
    }
}

}  // namespace
}  // namespace vintara::test
