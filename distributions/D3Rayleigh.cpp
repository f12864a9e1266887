/*
 * Evaluates a parameter-free law on x > 0 with density x exp(-x²/2), its two derivatives by x, and
 * the closed-form inverse of its distribution function. Grouping boundaries come from a fixed
 * table instead, and both grouping methods pass through the same mask test, so they agree on when
 * the table applies.
 */
#include "distributions/D3Rayleigh.h"

#include "distributions/GroupingTable.h"

#include <cmath>

namespace {

// Boundaries of the asymptotically optimal grouping, k = 1..9; the modulus
// law of a normal vector reads the same rows for dimension 2.
// clang-format off
constexpr double kRayleighTable[] = {
    1.7853,
    1.4266, 2.2853,
    1.228, 1.8823, 2.5943,
    1.0954, 1.6459, 2.1781, 2.8163,
    0.9993, 1.4831, 1.9255, 2.3964, 2.9883,
    0.9247, 1.3615, 1.7477, 2.136, 2.5686, 3.1281,
    0.8648, 1.2661, 1.613, 1.95, 2.3045, 2.7103, 3.2455,
    0.8152, 1.1884, 1.5058, 1.8073, 2.1136, 2.4444, 2.8303, 3.3463,
    0.7734, 1.1237, 1.418, 1.6928, 1.9658, 2.2506, 2.5638, 2.934, 3.4344,
};
// clang-format on

constexpr GroupingTable kTable(kRayleighTable, 1, 9);

// Mask 1 and anything above 3 are refused; HasOptimalGrouping then answers 0 and
// OptimalGroupingPoint returns 0.
bool TableServes(int estimatedMask) { return estimatedMask == 0 || estimatedMask == 2 || estimatedMask == 3; }

}  // namespace

D3::D3() { SetCode("D3"); }

Distribution* D3::Clone() const { return new D3(); }

std::string D3::GetName(int shortForm) const { return shortForm ? "Рел" : "Релея"; }
std::string D3::GetDescription(int shortForm) const { return GetName(shortForm); }
int D3::GetDomainKind() const { return kPositiveHalfLine; }
double D3::GetLowerBound() const { return 0; }

// 1 - exp(-x^2/2), without losing the digits of small x to the subtraction.
double D3::Cdf(double x) const {
    if (x <= 0) return 0;
    const long double t = x;
    return static_cast<double>(-std::expm1(-0.5L * t * t));
}

double D3::Density(double x) const {
    if (x <= 0) return 0;
    const long double t = x;
    return static_cast<double>(t * std::exp(-0.5L * t * t));
}

// The factor 1 - x² changes sign at x = 1, where the density peaks.
double D3::DensityDx(double x) const {
    if (x <= 0) return 0;
    const long double t = x;
    return static_cast<double>((1 - t * t) * std::exp(-0.5L * t * t));
}

// Differentiating (1 - x²) e^(-x²/2) gives (-2x - x(1 - x²)) e^(-x²/2), hence x(x² - 3).
double D3::DensityDx2(double x) const {
    if (x <= 0) return 0;
    const long double t = x;
    return static_cast<double>(t * (t * t - 3) * std::exp(-0.5L * t * t));
}

int D3::HasOptimalGrouping(int boundaryCount, int estimatedMask) const {
    return TableServes(estimatedMask) && kTable.Has(boundaryCount) ? 1 : 0;
}

double D3::OptimalGroupingPoint(int k, int boundaryCount, int estimatedMask) const {
    return TableServes(estimatedMask) ? kTable.Point(k, boundaryCount) : 0;
}

double D3::Quantile(double p) const {
    // Written as a negated test so that NaN also ends here and gives 0.
    if (!(p > 0)) return 0;
    if (p >= 1) return kInfiniteBound;
    // Solves p = 1 - exp(-x²/2); log1p keeps the digits of a small p. For p = 0.5 it gives sqrt(2
    // ln 2) ≈ 1.1774.
    return std::sqrt(-2 * std::log1p(-p));
}
