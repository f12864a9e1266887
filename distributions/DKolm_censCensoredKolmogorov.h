#pragma once

#include "distributions/OwnParametersLaw.h"

// The limit law of the Kolmogorov statistic of a sample censored at the
// level t of the hypothetical distribution function (0 < t < 1); accuracy in
// LimitLaws.h. One shape parameter, whatever the index. Only the
// distribution function is known here: the density and its derivatives
// answer 0.
class DKolm_cens : public OwnParametersLaw {
public:
    static constexpr double kDefaultLevel = 0.5;

    // A level that is not valid is replaced by the default; the flag stays.
    explicit DKolm_cens(double t = kDefaultLevel, int estimated = 0);
    Distribution* Clone() const override;
    std::string GetName(int shortForm) const override;
    std::string GetDescription(int shortForm) const override;
    int GetDomainKind() const override;
    double GetLowerBound() const override;
    double Cdf(double x) const override;
    double Density(double x) const override;
    double DensityDx(double x) const override;
    double DensityDx2(double x) const override;

private:
    double t_;
    int estimated_;
};
