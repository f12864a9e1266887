/*
 * A law without parameters on the positive half-line: its distribution function comes straight
 * from RenyiLimitCdf, and its description is the name, the same in short and long form.
 */
#include "distributions/DReniRenyi.h"

#include "distributions/LimitLaws.h"

Distribution* DReni::Clone() const { return new DReni(); }

std::string DReni::GetName(int) const { return "Реньи"; }
std::string DReni::GetDescription(int shortForm) const { return GetName(shortForm); }
int DReni::GetDomainKind() const { return kPositiveHalfLine; }
double DReni::GetLowerBound() const { return 0; }
double DReni::Cdf(double x) const { return RenyiLimitCdf(x); }
double DReni::Density(double) const { return 0; }
double DReni::DensityDx(double) const { return 0; }
double DReni::DensityDx2(double) const { return 0; }
