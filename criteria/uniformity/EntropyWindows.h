#pragma once
// The entropy statistics on clipped m-spacings: Dudewicz-van der Meulen's H
// (Vasicek's estimate of the entropy, negated), Pardo's mean reciprocal, and
// the smoothed distribution function of HY1 and HY2. Every one needs n >= 2
// and m >= 1; a tie makes a window empty, and the value then comes out as
// kStatisticNotComputed.

#include <cmath>

#include "criteria/uniformity/LogSum.h"
#include "criteria/uniformity/UniformityCriterion.h"

namespace uniformity {

// H = -(1/n) * sum of ln((n/(2m)) * d(i)).
inline double DudewiczMeulen(const Ordered& x, int m) {
    const int n = x.n();
    const double c = n / (2.0 * m);
    LogSum logs;
    for (int i = 1; i <= n; ++i) logs.Add(c * ClippedWindow(x, i, m).width);
    return ComputedOrNot(logs.Value() / -n);
}

// The m of the square-root window: sqrt(n) rounded to the nearest whole.
inline int RootWindow(int n) { return static_cast<int>(std::floor(std::sqrt(static_cast<double>(n)) + 0.5)); }

// The m of the widest window: the largest m with 2m < n.
inline int WidestWindow(int n) { return (n - 1) / 2; }

// The smoothed distribution function at x(j): 1/(n+1) and n/(n+1) at the
// ends, inside a linear interpolation of the ranks through the gap's share.
inline double SmoothedCdf(const Ordered& x, int j) {
    const int n = x.n();
    if (j == 1) return 1.0 / (n + 1);
    if (j == n) return n / (n + 1.0);
    const double gapShare = (x(j) - x(j - 1)) / (x(j + 1) - x(j - 1));
    return (n - 1.0) / (n * (n + 1.0)) * (j + 1.0 / (n - 1) + gapShare);
}

}  // namespace uniformity
