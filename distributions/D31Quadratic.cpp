/*
 * Evaluates a law whose density is a parabola, so its distribution function is a cubic and its
 * derivatives are short polynomials. Quantile inverts the cubic trigonometrically, sharing the
 * arcsine helper of the sine law.
 */
#include "distributions/D31Quadratic.h"

#include "distributions/D30Sine.h"

#include <cmath>

D31::D31() { SetCode("D31"); }

Distribution* D31::Clone() const { return new D31(); }

std::string D31::GetName(int shortForm) const { return shortForm ? "Квадр." : "Квадратичное"; }
std::string D31::GetDescription(int shortForm) const { return GetName(shortForm); }
int D31::GetDomainKind() const { return kInterval; }
double D31::GetLowerBound() const { return -std::sqrt(5.0); }
double D31::GetUpperBound() const { return std::sqrt(5.0); }

// 1/2 + 3x / (4 sqrt 5) - x^3 / (20 sqrt 5).
double D31::Cdf(double x) const {
    if (x <= GetLowerBound()) return 0;
    if (x >= GetUpperBound()) return 1;
    const long double r = std::sqrt(5.0L);
    const long double t = x;
    // The coefficients have sqrt 5 moved to the numerator: 3 / (4 sqrt 5) = 3 sqrt 5 / 20. At x =
    // sqrt 5 the sum is 0.75 - 0.25 + 0.5 = 1.
    return static_cast<double>(r * 3 * t * 0.05L - r * t * t * t * 0.01L + 0.5L);
}

double D31::Density(double x) const {
    // Written negated so that NaN also gives 0.
    if (!(x >= GetLowerBound() && x <= GetUpperBound())) return 0;
    const long double t = x;
    return static_cast<double>(3 * (1 - 0.2L * t * t) / (4 * std::sqrt(5.0L)));
}

double D31::DensityDx(double x) const {
    if (!(x >= GetLowerBound() && x <= GetUpperBound())) return 0;
    return static_cast<double>(-3 * static_cast<long double>(x) / (10 * std::sqrt(5.0L)));
}

double D31::DensityDx2(double x) const {
    if (!(x >= GetLowerBound() && x <= GetUpperBound())) return 0;
    return static_cast<double>(-3 / (10 * std::sqrt(5.0L)));
}

// With t = x / sqrt 5 the distribution function is 1/2 + (3t - t^3) / 4, so
// t solves t^3 - 3t = 2 (1 - 2p); its root in [-1, 1] is 2 sin(asin(2p - 1) / 3).
double D31::Quantile(double p) const {
    if (!(p > 0)) return GetLowerBound();
    if (p >= 1) return GetUpperBound();
    // Dividing the angle by 3 selects the middle root: p = 0.5 gives 0, and as p nears 1 the angle
    // nears pi/6, so x nears sqrt 5.
    return std::sqrt(5.0) * 2 * std::sin(AsinOfTwoPMinusOne(p) / 3);
}
