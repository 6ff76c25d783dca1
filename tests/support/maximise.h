// A general maximiser that knows nothing of EM: the second opinion on every likelihood.
#pragma once

#include <functional>
#include <vector>

namespace vintara::test {

using Point = std::vector<double>;

struct Maximum {
    Point at;
    double value = 0.0;
};

// The local maximum of a smooth f nearest to `start`, by the quasi-Newton method BFGS on numerical
// gradients. The coordinates should be of order 1; f may be nan or -inf where it is undefined.
Maximum maximise(const std::function<double(const Point&)>& f, const Point& start);

}  // namespace vintara::test
