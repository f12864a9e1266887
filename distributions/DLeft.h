#pragma once

#include "distributions/TruncatedLaw.h"

// The inner law truncated on the left at a: the law of X given X >= a.
// The point is the parameter after the inner law's. Every derivative is exact,
// from the inner law's own.
class DLeft : public TruncatedLaw {
public:
    // Takes the inner law into its ownership.
    DLeft(Distribution* inner, double a, int estimated);
    Distribution* Clone() const override;
    std::string GetText() const override;
    std::string GetName(int shortForm) const override;
    std::string GetDescription(int shortForm) const override;
    int GetParameterKind(int i) const override;
    int GetDomainKind() const override;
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
    double Survival(double x) const override;
    // The inner law's quantile of the point of G the truncated law's p falls
    // on, and so its draws, where InvertsInner; the numeric inversion
    // elsewhere.
    double Quantile(double p) const override;
};
