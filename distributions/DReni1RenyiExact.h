#pragma once

#include "distributions/Distribution.h"

// The exact law of Rényi's statistic for a sample of size n over the range
// that starts at the level a; see RenyiExactCdf (LimitLaws.h). Parameter 0
// is a (0 < a < 1), parameter 1 the size n (n >= 1, used truncated toward
// zero). Only the distribution function is known here: the density and its
// derivatives answer 0.
class DReni1 : public Distribution {
public:
    static constexpr double kDefaultLevel = 0.5;
    static constexpr double kDefaultSize = 10;

    // Values that are not valid are replaced by the defaults; flags stay.
    explicit DReni1(double a = kDefaultLevel, int aEstimated = 0, double n = kDefaultSize, int nEstimated = 0);
    Distribution* Clone() const override;
    std::string GetName(int shortForm) const override;
    std::string GetDescription(int shortForm) const override;
    double GetParameter(int i) const override;
    void SetParameter(int i, double value) override;
    int GetParameterKind(int i) const override;
    int GetEstimated(int i) const override;
    void SetEstimated(int i, int flag) override;
    int ParameterValid(int i) const override;
    int GetDomainKind() const override;
    int GetParameterCount() const override;
    double GetLowerBound() const override;
    double Cdf(double x) const override;
    double Density(double x) const override;
    double DensityDx(double x) const override;
    double DensityDx2(double x) const override;
    // The crossings summed directly, so that small p-values keep their digits.
    double Survival(double x) const override;

private:
    double values_[2];
    int estimated_[2];
};
