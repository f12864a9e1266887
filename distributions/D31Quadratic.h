/*
 * Declares a law without parameters or data members of its own: the value methods depend on their
 * argument alone, and Quantile is the inverse of Cdf between the two bounds.
 */
#pragma once

#include "distributions/Distribution.h"

// The quadratic law on [-sqrt 5, sqrt 5], density 3 (1 - x^2/5) / (4 sqrt 5), of variance 1.
class D31 : public Distribution {
public:
    D31();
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
