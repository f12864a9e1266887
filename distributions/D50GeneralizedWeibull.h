#pragma once

#include "distributions/OwnParametersLaw.h"

// The power generalized Weibull law on x > 0 with shapes α (parameter 0)
// and β (parameter 1) and unit scale:
//
//   F(x) = 1 - exp(1 - (1 + x^α)^(1/β)),
//   f(x) = (α/β) x^(α-1) (1 + x^α)^(1/β - 1) exp(1 - (1 + x^α)^(1/β)).
//
// For β = 1 it is the Weibull law with shape α. Every derivative by α, β and
// x is analytic, derived from ln f and from w = (1 + x^α)^(1/β) (the
// derivation is in the source); below 0 every operation gives 0.
class D50 : public OwnParametersLaw {
public:
    D50(double alpha, int alphaEstimated, double beta, int betaEstimated);

    Distribution* Clone() const override;
    std::string GetName(int shortForm) const override;
    std::string GetDescription(int shortForm) const override;
    // Indices other than 0 and 1 change nothing.
    void SetParameter(int i, double value) override;
    void SetEstimated(int i, int flag) override;
    int GetDomainKind() const override;
    double GetLowerBound() const override;
    double GetUpperBound() const override;
    // Kept within [0, 1].
    double Cdf(double x) const override;
    // Derivatives by α (index 0) and β (index 1); any other index gives 0.
    double CdfDerivative(int i, double x) const override;
    double CdfSecondDerivative(int i, int j, double x) const override;
    double Density(double x) const override;
    double DensityDerivative(int i, double x) const override;
    double DensitySecondDerivative(int i, int j, double x) const override;
    double DensityDx(double x) const override;
    double DensityDxDerivative(int i, double x) const override;
    double DensityDx2(double x) const override;
    // exp(1 - w) itself, so that the upper tail keeps its digits.
    double Survival(double x) const override;

private:
    double alpha_;
    double beta_;
    int alphaEstimated_;
    int betaEstimated_;
};
