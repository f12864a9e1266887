#pragma once

#include "distributions/Distribution.h"

#include <memory>

// The law whose distribution function is F1(x)·F2(x): for independent
// components, the law of the larger of the two. Its parameters are the first
// law's, then the second's; it has none of its own.
class DMult : public Distribution {
public:
    // Takes ownership of both laws.
    DMult(Distribution* first, Distribution* second);
    ~DMult() override;

    Distribution* Clone() const override;
    std::string GetText() const override;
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
    // The larger of two variables lies between the larger lower bound and
    // the larger upper bound.
    double GetLowerBound() const override;
    double GetUpperBound() const override;
    double GetParameterLowerBound(int i) const override;
    double GetParameterUpperBound(int i) const override;
    double Cdf(double x) const override;
    double CdfDerivative(int i, double x) const override;
    double CdfSecondDerivative(int i, int j, double x) const override;
    double Density(double x) const override;
    double DensityDerivative(int i, double x) const override;
    double DensitySecondDerivative(int i, int j, double x) const override;
    double DensityDx(double x) const override;
    double DensityDxDerivative(int i, double x) const override;
    double DensityDx2(double x) const override;
    void SetLogConfig(LogConfig* config) override;

    const Distribution& First() const { return *first_; }
    const Distribution& Second() const { return *second_; }

private:
    // The component that owns index i; local is its own index.
    Distribution& Owner(int i, int& local) const;
    bool InFirst(int i) const { return i < first_->GetParameterCount(); }

    std::unique_ptr<Distribution> first_;
    std::unique_ptr<Distribution> second_;
};
