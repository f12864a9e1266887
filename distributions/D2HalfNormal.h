#pragma once

#include "distributions/Distribution.h"

// The half-normal law, the law of |Z| for a standard normal Z.
class D2 : public Distribution {
public:
    D2();
    Distribution* Clone() const override;
    std::string GetName(int shortForm) const override;
    std::string GetDescription(int shortForm) const override;
    int GetDomainKind() const override;
    double GetLowerBound() const override;
    double Cdf(double x) const override;
    double Density(double x) const override;
    double DensityDx(double x) const override;
    double DensityDx2(double x) const override;
    // erfc(x / sqrt 2): the upper tail to full relative precision.
    double Survival(double x) const override;
    // One table for nothing estimated, an estimated scale, or both; none for
    // an estimated shift alone.
    int HasOptimalGrouping(int boundaryCount, int estimatedMask) const override;
    double OptimalGroupingPoint(int k, int boundaryCount, int estimatedMask) const override;
    double Quantile(double p) const override;
};
