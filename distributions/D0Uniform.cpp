/*
 * Implements the uniform law on [0, 1] in closed form, with arguments outside the interval
 * answered by constants.
 */
#include "distributions/D0Uniform.h"

D0::D0() { SetCode("D0"); }

Distribution* D0::Clone() const { return new D0(); }

std::string D0::GetName(int shortForm) const { return shortForm ? "Рав" : "Равномерное"; }
std::string D0::GetDescription(int shortForm) const { return GetName(shortForm); }
int D0::GetDomainKind() const { return kInterval; }
double D0::GetLowerBound() const { return 0; }
double D0::GetUpperBound() const { return 1; }

double D0::Cdf(double x) const {
    if (x <= 0) return 0;
    if (x < 1) return x;
    return 1;
}

// Both ends belong to the support, so the density is 1 at 0 and at 1.
double D0::Density(double x) const { return x >= 0 && x <= 1 ? 1 : 0; }
double D0::DensityDx(double) const { return 0; }
double D0::DensityDx2(double) const { return 0; }

double D0::Quantile(double p) const {
    // Written as a negation so that a NaN also lands here and gives 0.
    if (!(p > 0)) return 0;
    if (p >= 1) return 1;
    return p;
}
