#pragma once

#include "distributions/DiscreteLaw.h"

// The negative binomial law: the number of failures before the r-th success,
// probabilities Γ(k + r) / (k! Γ(r)) p^r q^k.
class D55 : public DiscreteLaw {
public:
    D55(double p, int pEstimated, double r, int rEstimated);
    Distribution* Clone() const override;
    std::string GetName(int shortForm) const override;
    std::string GetDescription(int shortForm) const override;
    double Cdf(double x) const override;
    double Density(double x) const override;
    double DensityDx(double x) const override;
    double DensityDx2(double x) const override;
    double ProbabilityRatio(double x) const override;

private:
    double p_;
    int pEstimated_;
    double r_;
    int rEstimated_;
};
