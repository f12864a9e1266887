/*
 * Declares a distribution without parameters whose support is finite, so it overrides the domain
 * kind and both bounds along with the usual functions.
 */
#pragma once

#include "distributions/Distribution.h"

// The uniform law on [0, 1].
class D0 : public Distribution {
public:
    D0();
    Distribution* Clone() const override;
    std::string GetName(int shortForm) const override;
    std::string GetDescription(int shortForm) const override;
    int GetDomainKind() const override;
    double GetLowerBound() const override;
    double GetUpperBound() const override;
    double Cdf(double x) const override;
    double Density(double x) const override;
    double DensityDx(double x) const override;
    double DensityDx2(double x) const override;
    // Inverse of Cdf on [0, 1]; p outside that range gives the nearer end.
    double Quantile(double p) const override;
};
