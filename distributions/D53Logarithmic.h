#pragma once

#include "distributions/DiscreteLaw.h"

// The logarithmic (log-series) law shifted to start at 0: the value k stands
// for the log-series value k + 1, probability -θ^(k+1) / ((k+1) ln(1 - θ)).
class D53 : public DiscreteLaw {
public:
    D53(double theta, int estimated);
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
    double theta_;
    int estimated_;
};
