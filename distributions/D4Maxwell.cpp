#include "distributions/D4Maxwell.h"

#include "core/NormalQuantile.h"
#include "distributions/GroupingTable.h"

#include <cmath>

namespace {

constexpr double kSqrt2Pi = 2.506628274631000502416;     // sqrt(2 pi)
constexpr double kSqrt2OverPi = 0.79788456080286535588;  // sqrt(2 / pi)
constexpr double kInvSqrt2 = 0.70710678118654752440;

// Boundaries of the asymptotically optimal grouping, k = 1..9; the modulus
// law of a normal vector reads the same rows for dimension 3.
// clang-format off
constexpr double kMaxwellTable[] = {
    2.0451,
    1.6762, 2.5366,
    1.4689, 2.1292, 2.8402,
    1.3292, 1.8879, 2.4221, 3.0583,
    1.2261, 1.7205, 2.1667, 2.6379, 3.2274,
    1.1458, 1.5947, 1.9859, 2.3759, 2.8081, 3.3649,
    1.0807, 1.4952, 1.8481, 2.1879, 2.5431, 2.948, 3.4803,
    1.0267, 1.4138, 1.7377, 2.0423, 2.3499, 2.6803, 3.0652, 3.5789,
    0.9798, 1.3447, 1.646, 1.9252, 2.2003, 2.4857, 2.7984, 3.1668, 3.6625,
};
// clang-format on

constexpr GroupingTable kTable(kMaxwellTable, 1, 9);

bool TableServes(int estimatedMask) { return estimatedMask == 0 || estimatedMask == 2 || estimatedMask == 3; }

// 1 - F(x) = erfc(x / sqrt 2) + sqrt(2 / pi) x exp(-x^2 / 2): two positive
// terms, so the upper tail keeps its relative precision.
double UpperTail(double x) { return std::erfc(x * kInvSqrt2) + kSqrt2OverPi * x * std::exp(-0.5 * x * x); }

// F(x) = P(3/2, x^2/2). Below 1.2 by the series
// sqrt(2/pi) x^3 exp(-y) / 3 * sum y^n / ((5/2)(7/2)...(3/2 + n)), y = x^2/2,
// to full double precision in at most 25 terms; above it as
// erf(x / sqrt 2) - sqrt(2 / pi) x exp(-x^2 / 2), which there loses at most a
// factor 3 to the subtraction. Both are far cheaper than the general
// incomplete gamma integral, and the quantile evaluates them a few times per
// random value.
double LowerTail(double x) {
    if (x >= 1.2) return std::erf(x * kInvSqrt2) - kSqrt2OverPi * x * std::exp(-0.5 * x * x);
    const double y = 0.5 * x * x;
    double term = 1, sum = 1;
    for (int n = 1; n <= 25 && term > 1e-17 * sum; ++n) {
        term *= y / (1.5 + n);
        sum += term;
    }
    return kSqrt2OverPi * x * x * x * std::exp(-y) / 3 * sum;
}

}  // namespace

D4::D4() { SetCode("D4"); }

Distribution* D4::Clone() const { return new D4(); }

std::string D4::GetName(int shortForm) const { return shortForm ? "Максв" : "Максвелла"; }
std::string D4::GetDescription(int shortForm) const { return GetName(shortForm); }
int D4::GetDomainKind() const { return kPositiveHalfLine; }
double D4::GetLowerBound() const { return 0; }

// 2 gamma(3/2, x^2/2) / sqrt(pi), that is P(3/2, x^2/2).
double D4::Cdf(double x) const { return x > 0 ? LowerTail(x) : 0; }
double D4::Survival(double x) const { return x > 0 ? UpperTail(x) : 1; }

double D4::Density(double x) const {
    if (x <= 0) return 0;
    const long double t = x;
    return static_cast<double>(2 * t * t * std::exp(-0.5L * t * t) / kSqrt2Pi);
}

double D4::DensityDx(double x) const {
    if (x <= 0) return 0;
    const long double t = x;
    return static_cast<double>(2 * t * (2 - t * t) * std::exp(-0.5L * t * t) / kSqrt2Pi);
}

double D4::DensityDx2(double x) const {
    if (x <= 0) return 0;
    const long double t = x;
    return static_cast<double>(2 * (2 - t * t * (5 - t * t)) * std::exp(-0.5L * t * t) / kSqrt2Pi);
}

int D4::HasOptimalGrouping(int boundaryCount, int estimatedMask) const {
    return TableServes(estimatedMask) && kTable.Has(boundaryCount) ? 1 : 0;
}

double D4::OptimalGroupingPoint(int k, int boundaryCount, int estimatedMask) const {
    return TableServes(estimatedMask) ? kTable.Point(k, boundaryCount) : 0;
}

// No closed form: Halley steps on F(x) = p from the Wilson-Hilferty value of
// the chi-square law with 3 degrees of freedom (or from F ~ sqrt(2/pi) x^3/3
// far in the lower tail). Two or three steps reach full double precision;
// above the median the steps follow the survival function, so that the upper
// tail keeps its digits.
double D4::Quantile(double p) const {
    if (!(p > 0)) return 0;
    if (p >= 1) return kInfiniteBound;
    const double z = NormalQuantile(p);
    const double c = 1 - 2.0 / 27 + z * std::sqrt(2.0 / 27);
    double x = c > 0.5 ? std::sqrt(3 * c * c * c) : std::cbrt(3 * p / kSqrt2OverPi);
    const bool upper = p > 0.5;
    const double tail = 1 - p;  // exact above 0.5
    for (int step = 0; step < 20; ++step) {
        // The density in double precision: the steps need no more.
        const double f = kSqrt2OverPi * x * x * std::exp(-0.5 * x * x);
        if (!(f > 0)) break;
        const double error = upper ? tail - UpperTail(x) : LowerTail(x) - p;
        const double newton = error / f;
        // f'/f = (2 - x^2) / x for this law.
        double dx = newton / (1 - 0.5 * newton * (2 - x * x) / x);
        if (!std::isfinite(dx)) dx = newton;
        double next = x - dx;
        if (next <= 0) next = x / 2;
        const bool done = std::fabs(next - x) <= 1e-15 * x;
        x = next;
        if (done) break;
    }
    return x;
}
