#include "distributions/D2HalfNormal.h"

#include "core/NormalQuantile.h"
#include "distributions/GroupingTable.h"

#include <cmath>

namespace {

// sqrt(2 / pi), from the double 2 / pi as the law is defined.
const long double kDensityFactor = std::sqrt(0.6366197723675814L);
constexpr double kInvSqrt2 = 0.70710678118654752440;  // 1 / sqrt(2)

// Boundaries of the asymptotically optimal grouping, k = 1..9; the modulus
// law of a normal vector reads the same rows for dimension 1.
// clang-format off
constexpr double kHalfNormalTable[] = {
    1.4821,
    1.1395, 1.9952,
    0.9553, 1.5993, 2.3124,
    0.8355, 1.3712, 1.9002, 2.5407,
    0.7495, 1.2163, 1.6526, 2.1225, 2.7173,
    0.6842, 1.1025, 1.4797, 1.8658, 2.3009, 2.8632,
    0.6277, 1.0069, 1.3432, 1.6751, 2.0278, 2.4343, 2.9742,
    0.5892, 0.9409, 1.2488, 1.5445, 1.8503, 2.1861, 2.5844, 3.1015,
    0.5545, 0.8838, 1.1682, 1.438, 1.7113, 2.0012, 2.3249, 2.6993, 3.2125,
};
// clang-format on

constexpr GroupingTable kTable(kHalfNormalTable, 1, 9);

bool TableServes(int estimatedMask) { return estimatedMask == 0 || estimatedMask == 2 || estimatedMask == 3; }

}  // namespace

D2::D2() { SetCode("D2"); }

Distribution* D2::Clone() const { return new D2(); }

std::string D2::GetName(int shortForm) const { return shortForm ? "Полунорм" : "Полунормальное"; }
std::string D2::GetDescription(int shortForm) const { return GetName(shortForm); }
int D2::GetDomainKind() const { return kPositiveHalfLine; }
double D2::GetLowerBound() const { return 0; }

// P(1/2, x^2/2), which is erf(x / sqrt 2): the error function is the faster
// and the more accurate of the two forms.
double D2::Cdf(double x) const { return x >= 0 ? std::erf(x * kInvSqrt2) : 0; }

double D2::Density(double x) const {
    if (x < 0) return 0;
    const long double t = x;
    return static_cast<double>(kDensityFactor * std::exp(-t * t * 0.5L));
}

double D2::DensityDx(double x) const {
    if (x < 0) return 0;
    const long double t = x;
    return static_cast<double>(kDensityFactor * -t * std::exp(-t * t * 0.5L));
}

double D2::DensityDx2(double x) const {
    if (x < 0) return 0;
    const long double t = x;
    return static_cast<double>(kDensityFactor * (t * t - 1) * std::exp(-t * t * 0.5L));
}

double D2::Survival(double x) const { return x >= 0 ? std::erfc(x * kInvSqrt2) : 1; }

int D2::HasOptimalGrouping(int boundaryCount, int estimatedMask) const {
    return TableServes(estimatedMask) && kTable.Has(boundaryCount) ? 1 : 0;
}

double D2::OptimalGroupingPoint(int k, int boundaryCount, int estimatedMask) const {
    return TableServes(estimatedMask) ? kTable.Point(k, boundaryCount) : 0;
}

// The normal quantile at (1 + p) / 2, handed over as its distance p / 2 from
// the centre and its tail (1 - p) / 2, both exact.
double D2::Quantile(double p) const {
    if (!(p > 0)) return 0;
    if (p >= 1) return kInfiniteBound;
    return NormalQuantile(p * 0.5, (1 - p) * 0.5);
}
