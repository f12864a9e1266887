#pragma once

#include "distributions/Distribution.h"

// The standard exponential law, density exp(-x) on x >= 0.
class D1 : public Distribution {
public:
    D1();
    Distribution* Clone() const override;
    std::string GetName(int shortForm) const override;
    std::string GetDescription(int shortForm) const override;
    int GetDomainKind() const override;
    double GetLowerBound() const override;
    double Cdf(double x) const override;
    double Density(double x) const override;
    double DensityDx(double x) const override;
    double DensityDx2(double x) const override;
    double Survival(double x) const override;
    // One table for nothing estimated, an estimated scale, or both; none for
    // an estimated shift alone.
    int HasOptimalGrouping(int boundaryCount, int estimatedMask) const override;
    double OptimalGroupingPoint(int k, int boundaryCount, int estimatedMask) const override;
    double Quantile(double p) const override;
    // Its maximum likelihood under a shift and a scale (distributions/DirectFit.h).
    const DirectFit* DirectMaximumLikelihood() const override;
};
