#pragma once

#include "distributions/Distribution.h"

// The limit law a2 of the Anderson-Darling statistic; accuracy in
// LimitLaws.h.
// Only the distribution function is known here: the density and its
// derivatives answer 0.
class Da2 : public Distribution {
public:
    Da2() = default;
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
