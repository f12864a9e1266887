/*
 * Draws counts by inverting the distribution function, first by summing probabilities upwards from
 * 0 and otherwise by bisecting CheckedCdf with the same uniform draw, and evaluates the incomplete
 * beta function.
 */
#include "distributions/DiscreteLaw.h"

#include "core/Rng.h"
#include "core/SpecialFunctions.h"

#include <cmath>

double DiscreteLaw::GetLowerBound() const { return 0; }

double DiscreteLaw::Random() {
    const double u = static_cast<double>(GetRNG().NextDouble());
    double P = Density(0);
    if (P > 0 && std::isfinite(P)) {
        // c is the part of u not yet covered. With u = 0.6, P(0) = 0.5 and a ratio of 0.5, c goes
        // from 0.1 to -0.15 and the answer is 1.
        double c = u - P;
        int i = 0;
        while (c > 0 && i < kMaxRecursionSteps) {
            P *= ProbabilityRatio(i);
            if (!(P > 0)) break;  // the sum stopped short of u by rounding, or the law ends
            ++i;
            c -= P;
        }
        if (!(c > 0)) return i;
    }
    // The smallest integer i with F(i) >= u: double an upper end, then halve.
    double lo = -1, hi = 1;
    for (int n = 0; n < 1100 && CheckedCdf(hi) < u; ++n) {
        lo = hi;
        hi *= 2;
        if (hi >= GetUpperBound() || hi > 9007199254740992.0)  // 2^53: integers stay exact
            break;
    }
    // lo stays a point with F(lo) < u, beginning at -1 below the support.
    while (hi - lo > 1) {
        const double mid = std::floor((lo + hi) / 2);
        if (CheckedCdf(mid) >= u)
            hi = mid;
        else
            lo = mid;
    }
    return hi;
}

double RegularizedIncompleteBeta(double z, double a, double b) {
    if (!(z > 0)) return 0;
    if (z >= 1) return 1;
    const double logPrefactor = a * std::log(z) + b * std::log1p(-z) - (LogGamma(a) + LogGamma(b) - LogGamma(a + b));
    const double prefactor = std::exp(logPrefactor);
    if (z < (a + 1) / (a + b + 2)) return prefactor * IncompleteBetaFraction(a, b, z) / a;
    // Uses the symmetry I_z(a, b) = 1 - I_(1-z)(b, a).
    return 1 - prefactor * IncompleteBetaFraction(b, a, 1 - z) / b;
}
