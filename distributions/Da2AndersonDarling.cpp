/*
 * Adapts AndersonDarlingLimitCdf to the Distribution interface as a law on the half-line from 0.
 */
#include "distributions/Da2AndersonDarling.h"

#include "distributions/LimitLaws.h"

Distribution* Da2::Clone() const { return new Da2(); }

std::string Da2::GetName(int) const { return "a2"; }
std::string Da2::GetDescription(int shortForm) const { return GetName(shortForm); }
int Da2::GetDomainKind() const { return kPositiveHalfLine; }
double Da2::GetLowerBound() const { return 0; }
double Da2::Cdf(double x) const { return AndersonDarlingLimitCdf(x); }
// With 0 here the inherited Quantile gets no Newton step and narrows its bracket by halving.
double Da2::Density(double) const { return 0; }
double Da2::DensityDx(double) const { return 0; }
double Da2::DensityDx2(double) const { return 0; }
