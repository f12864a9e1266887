/*
 * Adapts CramerMisesLimitCdf to the Distribution interface as a law on the half-line from 0, where
 * its density and the derivatives in x are answered as constant zeros.
 */
#include "distributions/Da1CramerMises.h"

#include "distributions/LimitLaws.h"

Distribution* Da1::Clone() const { return new Da1(); }

std::string Da1::GetName(int) const { return "a1"; }
std::string Da1::GetDescription(int shortForm) const { return GetName(shortForm); }
int Da1::GetDomainKind() const { return kPositiveHalfLine; }
double Da1::GetLowerBound() const { return 0; }
double Da1::Cdf(double x) const { return CramerMisesLimitCdf(x); }
double Da1::Density(double) const { return 0; }
double Da1::DensityDx(double) const { return 0; }
double Da1::DensityDx2(double) const { return 0; }
