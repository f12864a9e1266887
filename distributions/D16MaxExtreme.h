#pragma once

#include "distributions/Distribution.h"

// The law of the maximum (extreme-value law), F(x) = exp(-exp(-x)).
class D16 : public Distribution {
public:
    D16();
    Distribution* Clone() const override;
    std::string GetName(int shortForm) const override;
    std::string GetDescription(int shortForm) const override;
    double Cdf(double x) const override;
    double Density(double x) const override;
    double DensityDx(double x) const override;
    double DensityDx2(double x) const override;
    // Tables for an estimated location (k 1..10), an estimated scale (k 1..10),
    // and for nothing or both estimated (k 2..14).
    int HasOptimalGrouping(int boundaryCount, int estimatedMask) const override;
    double OptimalGroupingPoint(int k, int boundaryCount, int estimatedMask) const override;
    double Quantile(double p) const override;
    // Its maximum likelihood under a shift and a scale (distributions/DirectFit.h).
    const DirectFit* DirectMaximumLikelihood() const override;
};
