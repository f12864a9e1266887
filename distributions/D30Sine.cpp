/*
 * Evaluates a parameter-free law on a bounded interval in closed form: values outside are settled
 * by comparison with the bounds, and inside sine and cosine do the rest. Quantile solves sin x =
 * 2p - 1 through a helper left outside the unnamed namespace because the quadratic law calls it
 * too.
 */
#include "distributions/D30Sine.h"

#include <cmath>

namespace {

constexpr double kHalfPi = 1.5707963267948966;

}  // namespace

// asin(2p - 1); in the tails as -+(pi/2 - 2 asin(sqrt(min(p, 1 - p)))), which
// does not round 2p - 1 near -1 or 1 and so keeps the distance to the bound.
double AsinOfTwoPMinusOne(double p) {
    // At p = 1e-20, 2p - 1 rounds to -1, while this form gives -pi/2 + 2e-10.
    if (p < 0.25) return 2 * std::asin(std::sqrt(p)) - kHalfPi;
    if (p > 0.75) return kHalfPi - 2 * std::asin(std::sqrt(1 - p));
    return std::asin(2 * p - 1);
}

D30::D30() { SetCode("D30"); }

Distribution* D30::Clone() const { return new D30(); }

std::string D30::GetName(int shortForm) const { return shortForm ? "Sin" : "Синуса"; }
std::string D30::GetDescription(int shortForm) const { return GetName(shortForm); }
int D30::GetDomainKind() const { return kInterval; }
double D30::GetLowerBound() const { return -kHalfPi; }
double D30::GetUpperBound() const { return kHalfPi; }

double D30::Cdf(double x) const {
    if (x <= -kHalfPi) return 0;
    if (x >= kHalfPi) return 1;
    return static_cast<double>((std::sin(static_cast<long double>(x)) + 1) * 0.5L);
}

double D30::Density(double x) const {
    return x >= -kHalfPi && x <= kHalfPi ? static_cast<double>(0.5L * std::cos(static_cast<long double>(x))) : 0;
}

double D30::DensityDx(double x) const {
    return x >= -kHalfPi && x <= kHalfPi ? static_cast<double>(-0.5L * std::sin(static_cast<long double>(x))) : 0;
}

double D30::DensityDx2(double x) const {
    return x >= -kHalfPi && x <= kHalfPi ? static_cast<double>(-0.5L * std::cos(static_cast<long double>(x))) : 0;
}

double D30::Quantile(double p) const {
    if (!(p > 0)) return -kHalfPi;
    if (p >= 1) return kHalfPi;
    // Inverts Cdf, whose (sin x + 1) / 2 is increasing between the bounds.
    return AsinOfTwoPMinusOne(p);
}
