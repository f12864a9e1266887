#pragma once
// The Neyman-Barton smooth statistic of order K (2 to 4): the sum of squares
// of the normalised sums of the Legendre polynomials of degree 1..K,
// orthonormal on [0, 1], over the sample.

#include <cmath>

#include "criteria/uniformity/UniformityCriterion.h"

namespace uniformity {

inline double NeymanBarton(const Ordered& x, int K) {
    const int n = x.n();
    const double sqrt3 = std::sqrt(3.0), sqrt5 = std::sqrt(5.0), sqrt7 = std::sqrt(7.0);
    double u[4] = {0, 0, 0, 0};
    for (int i = 1; i <= n; ++i) {
        const double y = x(i) - 0.5;
        const double y2 = y * y;
        u[0] += sqrt3 * (2 * y);
        u[1] += sqrt5 * (6 * y2 - 0.5);
        if (K >= 3) u[2] += sqrt7 * (20 * y2 * y - 3 * y);
        if (K >= 4) u[3] += 3 * (70 * y2 * y2 - 15 * y2 + 0.375);
    }
    const double root = std::sqrt(static_cast<double>(n));
    double s = 0;
    for (int k = 0; k < K; ++k) {
        const double v = u[k] / root;
        s += v * v;
    }
    return ComputedOrNot(s);
}

}  // namespace uniformity
