#pragma once

#include "distributions/Distribution.h"

// The standard Cauchy law.
class D12 : public Distribution {
public:
    D12();
    Distribution* Clone() const override;
    std::string GetName(int shortForm) const override;
    std::string GetDescription(int shortForm) const override;
    double Cdf(double x) const override;
    double Density(double x) const override;
    double DensityDx(double x) const override;
    double DensityDx2(double x) const override;
    // Tables for an estimated location (k 1..11), an estimated scale (k 1..10),
    // and for nothing or both estimated (k 2..14).
    int HasOptimalGrouping(int boundaryCount, int estimatedMask) const override;
    double OptimalGroupingPoint(int k, int boundaryCount, int estimatedMask) const override;
    double Quantile(double p) const override;
    // Its maximum likelihood under a shift and a scale (distributions/DirectFit.h).
    const DirectFit* DirectMaximumLikelihood() const override;
};
