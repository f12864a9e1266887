#pragma once

#include "distributions/Distribution.h"

// The limit law of Watson's statistic U²:
// 1 - 2 Σ (-1)^(k-1) exp(-2k²π²x) from x = 0.25 on, and below it the dual
// series sqrt(2/(πx)) Σ exp(-(2j+1)²/(8x)) of positive terms, so that the
// small lower tail holds about 1e-14 relative (the alternating form would
// lose it to cancellation); every term that moves the sum is taken. 0 from 0
// down; Cdf 1 and Density 0 above 1.5, where Survival still gives the upper
// tail itself. The derivatives of the density are the base's differences.
class DWatson : public Distribution {
public:
    DWatson() = default;
    Distribution* Clone() const override;
    std::string GetName(int shortForm) const override;
    std::string GetDescription(int shortForm) const override;
    int GetDomainKind() const override;
    double GetLowerBound() const override;
    double Cdf(double x) const override;
    double Density(double x) const override;
    double Survival(double x) const override;
};
