#pragma once

#include "distributions/Distribution.h"

// The sine law on [-pi/2, pi/2], density cos(x) / 2.
class D30 : public Distribution {
public:
    D30();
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
    double Quantile(double p) const override;
};

// asin(2p - 1) for 0 <= p <= 1, accurate near both ends; the quadratic law
// inverts through it too.
double AsinOfTwoPMinusOne(double p);
