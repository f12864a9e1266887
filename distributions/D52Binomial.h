#pragma once

#include "distributions/DiscreteLaw.h"

// The binomial law of 100 trials with success probability p.
class D52 : public DiscreteLaw {
public:
    D52(double p, int estimated);
    Distribution* Clone() const override;
    std::string GetName(int shortForm) const override;
    std::string GetDescription(int shortForm) const override;
    // One parameter: every index addresses it.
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
    int estimated_;
};
