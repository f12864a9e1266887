#include "distributions/DWatson.h"

#include <cmath>

namespace {

constexpr double kPiSquare = 9.86960440108935861883;     // pi^2
constexpr double kSqrt2OverPi = 0.79788456080286535588;  // sqrt(2/pi)

// Below this the alternating series loses the small F to cancellation and
// the dual series takes over; above it the alternating terms fall at least
// as fast as e^(-2 pi^2 k^2 / 4).
constexpr double kDualBelow = 0.25;

// 2 Σ (-1)^(k-1) exp(-2k²π²x): the upper tail itself (sign 1), or, with
// weights 4k²π², minus the density.
double AlternatingSeries(double x, bool density) {
    double s = 0;
    for (int k = 1;; ++k) {
        const double kk = static_cast<double>(k) * k;
        double term = 2 * std::exp(-2 * kk * kPiSquare * x);
        if (density) term *= 2 * kk * kPiSquare;
        s += (k % 2 == 1) ? term : -term;
        if (!(term > 1e-17 * std::fabs(s))) return s;
    }
}

// The same law by Jacobi's transformation of its theta series:
// F(x) = sqrt(2/(pi x)) Σ_{j>=0} exp(-(2j+1)²/(8x)), all terms positive, and
// its derivative.
double DualSeries(double x, bool density) {
    double s = 0;
    for (int j = 0;; ++j) {
        const double c = (2.0 * j + 1) * (2.0 * j + 1) / 8;
        const double e = std::exp(-c / x);
        const double term = density ? e * (c / x - 0.5) : e;
        s += term;
        if (!(e > 1e-17 * std::fabs(s))) break;
    }
    const double F = kSqrt2OverPi / std::sqrt(x);
    return density ? F * s / x : F * s;
}

}  // namespace

Distribution* DWatson::Clone() const { return new DWatson(); }

std::string DWatson::GetName(int shortForm) const { return shortForm ? "Ватс" : "Ватсона"; }
std::string DWatson::GetDescription(int shortForm) const { return GetName(shortForm); }
int DWatson::GetDomainKind() const { return kPositiveHalfLine; }
double DWatson::GetLowerBound() const { return 0; }

double DWatson::Cdf(double x) const {
    if (!(x > 0)) return std::isnan(x) ? x : 0;
    if (x > 1.5) return 1;
    if (x < kDualBelow) return DualSeries(x, false);
    const double F = 1 - AlternatingSeries(x, false);
    return F < 0 ? 0 : (F > 1 ? 1 : F);
}

double DWatson::Density(double x) const {
    if (!(x > 0) || x > 1.5) return 0;
    return x < kDualBelow ? DualSeries(x, true) : AlternatingSeries(x, true);
}

double DWatson::Survival(double x) const {
    if (!(x > 0)) return std::isnan(x) ? x : 1;
    if (x < kDualBelow) return 1 - DualSeries(x, false);
    return AlternatingSeries(x, false);
}
