#pragma once
// The largest deviations of the ordered sample above and below the expected
// positions i/(n+1) of a uniform sample, shared by D+, D, D- and Kuiper's V.
// Neither is clipped at zero: a sample wholly below its positions gives a
// negative `above`, which enters D+ with its sign.

#include <cmath>

#include "criteria/uniformity/UniformityCriterion.h"

namespace uniformity {

struct EdfDeviations {
    double above;  // max of x(i) - i/(n+1)
    double below;  // max of i/(n+1) - x(i)
};

// n >= 1. The first term starts each maximum; later ones replace it only when
// strictly greater.
inline EdfDeviations Deviations(const Ordered& x) {
    const int n = x.n();
    const double n1 = n + 1.0;
    double above = x(1) - 1 / n1, below = 1 / n1 - x(1);
    for (int i = 2; i <= n; ++i) {
        const double xi = x(i), p = i / n1;
        if (xi - p > above) above = xi - p;
        if (p - xi > below) below = p - xi;
    }
    return {above, below};
}

// The modified statistic of D+, D and D- from its raw deviation.
inline double KolmogorovModified(double raw, int n) {
    const double r = std::sqrt(static_cast<double>(n));
    return (raw + 0.4 / n) * (r + 0.2 + 0.68 / r);
}

}  // namespace uniformity
