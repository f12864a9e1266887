#include "distributions/D30Sine.h"

#include <cmath>

namespace {
constexpr double kHalfPi = 1.5707963267948966;
}

D30::D30() { SetCode("D30"); }

Distribution* D30::Clone() const { return new D30(); }

std::string D30::GetName(int shortForm) const { return shortForm ? "Sin" : "Синуса"; }
std::string D30::GetDescription(int shortForm) const { return GetName(shortForm); }
int D30::GetDomainKind() const { return kInterval; }
double D30::GetLowerBound() const { return -kHalfPi; }
double D30::GetUpperBound() const { return kHalfPi; }

double D30::Cdf(double x) const
{
    if (x <= -kHalfPi)
        return 0;
    if (x >= kHalfPi)
        return 1;
    return static_cast<double>((std::sin(static_cast<long double>(x)) + 1) * 0.5L);
}

double D30::Density(double x) const
{
    return x >= -kHalfPi && x <= kHalfPi ? static_cast<double>(0.5L * std::cos(static_cast<long double>(x))) : 0;
}

double D30::DensityDx(double x) const
{
    return x >= -kHalfPi && x <= kHalfPi ? static_cast<double>(-0.5L * std::sin(static_cast<long double>(x))) : 0;
}

double D30::DensityDx2(double x) const
{
    return x >= -kHalfPi && x <= kHalfPi ? static_cast<double>(-0.5L * std::cos(static_cast<long double>(x))) : 0;
}

double D30::Quantile(double p) const
{
    if (!(p > 0))
        return -kHalfPi;
    if (p >= 1)
        return kHalfPi;
    return std::asin(2 * p - 1);
}
