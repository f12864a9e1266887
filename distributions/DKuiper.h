#pragma once

#include "distributions/Distribution.h"

// The limit law of Kuiper's statistic V sqrt(n):
// 1 - 2 Σ (4k²x² - 1) exp(-2k²x²), and its derivative, each summed while the
// envelope of its terms (with the polynomial factor, which grows with k) is
// above 1e-7: about 1e-7 absolute. 0 below 0.4 and 1 above 4. The derivatives of the
// density are the base's differences.
class DKuiper : public Distribution {
public:
    DKuiper() = default;
    Distribution* Clone() const override;
    std::string GetName(int shortForm) const override;
    std::string GetDescription(int shortForm) const override;
    int GetDomainKind() const override;
    double GetLowerBound() const override;
    double Cdf(double x) const override;
    double Density(double x) const override;
};
