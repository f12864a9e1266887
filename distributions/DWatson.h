#pragma once

#include "distributions/Distribution.h"

// The limit law of Watson's statistic U²:
// 1 - 2 Σ (-1)^(k-1) exp(-2k²π²x), terms down to 1e-7 (about 1e-7
// absolute); 0 from 0 down and 1 above 1.5. The derivatives of the density
// are the base's differences.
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
};
