#pragma once

#include "distributions/Distribution.h"

// The Kolmogorov law K(x), the limit law of sqrt(n) times the Kolmogorov
// statistic. Series stopped at terms of 1e-7 (LimitLaws.h).
class D99 : public Distribution {
public:
    D99();
    Distribution* Clone() const override;
    std::string GetName(int shortForm) const override;
    std::string GetDescription(int shortForm) const override;
    int GetDomainKind() const override;
    double GetLowerBound() const override;
    double Cdf(double x) const override;
    double Density(double x) const override;
    double DensityDx(double x) const override;
    double DensityDx2(double x) const override;
};
