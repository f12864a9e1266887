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
    // Index 0 is p; any other index is r.
    double GetParameter(int i) const override;
    void SetParameter(int i, double value) override;
    int GetParameterKind(int i) const override;
    int GetEstimated(int i) const override;
    void SetEstimated(int i, int flag) override;
    int ParameterValid(int i) const override;
    int GetParameterCount() const override;
    double GetParameterLowerBound(int i) const override;
    double GetParameterUpperBound(int i) const override;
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
