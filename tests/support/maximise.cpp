/*
 * Climbs to a local maximum by the BFGS quasi-Newton method, with slopes taken numerically, so
 * callers supply only the function. Each round multiplies the slopes by an estimated inverse
 * curvature, shortens that step until the value rises, and corrects the estimate from the change
 * in slope.
 */
#include "support/maximise.h"

#include <numeric>
#include <optional>

namespace vintara::test {
namespace {

using Function = std::function<double(const Point&)>;

double dot(const Point& x, const Point& y) {
    return std::inner_product(x.begin(), x.end(), y.begin(), 0.0);
}

Point plus(Point x, double a, const Point& y) {
    for (std::size_t i = 0; i < x.size(); ++i) x[i] += a * y[i];
    return x;
}

Point times(const std::vector<Point>& matrix, const Point& x) {
    Point product;
    for (const Point& row : matrix) product.push_back(dot(row, x));
    return product;
}

// Central differences cost two calls per coordinate, and `f` must be defined at `h` to either side
// of `x`.
Point gradient(const Function& f, const Point& x) {
    constexpr double h = 1e-5;
    Point slopes;
    for (std::size_t i = 0; i < x.size(); ++i) {
        Point above = x;
        Point below = x;
        above[i] += h;
        below[i] -= h;
        slopes.push_back((f(above) - f(below)) / (2 * h));
    }
    return slopes;
}

std::optional<Maximum> climb(const Function& f, const Maximum& from, const Point& direction) {
    for (double length = 1.0; length > 1e-12; length /= 2) {
        const Point next = plus(from.at, length, direction);
        const double value = f(next);
        // A nan fails this test too, so a step out of the function's domain is just halved.
        if (value > from.value) return Maximum{next, value};
    }
    return std::nullopt;
}

// `inverse` estimates the inverse of minus the Hessian; the step s lowered the gradient by y.
void update(std::vector<Point>& inverse, const Point& s, const Point& y) {
    const double curvature = dot(s, y);
    // Skipping such a step keeps the estimate positive definite, so that directions still point
    // uphill.
    if (curvature <= 0.0) return;
    const Point hy = times(inverse, y);
    const double weight = (1.0 + dot(y, hy) / curvature) / curvature;
    for (std::size_t i = 0; i < s.size(); ++i) {
        // Afterwards `inverse` times `y` gives `s`. For -x*x from 3, s = -0.006 and y = -0.012
        // turn 0.001 into 0.5, and the next step lands on 0.
        inverse[i] =
            plus(plus(inverse[i], weight * s[i] - hy[i] / curvature, s), -s[i] / curvature, hy);
    }
}

}  // namespace

Maximum maximise(const Function& f, const Point& start) {
    std::vector<Point> inverse(start.size(), Point(start.size()));
    // A small diagonal makes the first step a thousandth of the slopes.
    for (std::size_t i = 0; i < start.size(); ++i) inverse[i][i] = 1e-3;
    Maximum best{start, f(start)};
    Point slopes = gradient(f, start);
    // The squared length is compared, so climbing stops once the gradient is no longer than 1e-6.
    for (int step = 0; step < 1000 && dot(slopes, slopes) > 1e-12; ++step) {
        const std::optional<Maximum> next = climb(f, best, times(inverse, slopes));
        if (!next) break;
        const Point next_slopes = gradient(f, next->at);
        update(inverse, plus(next->at, -1.0, best.at), plus(slopes, -1.0, next_slopes));
        best = *next;
        slopes = next_slopes;
    }
    return best;
}

}  // namespace vintara::test
