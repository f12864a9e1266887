#pragma once

#include "distributions/WrappedLaw.h"

// The law of -X, X following the inner law. Its parameters are the inner
// law's, reported unchanged.
class DReflection : public WrappedLaw {
public:
    // Takes the inner law into its ownership.
    explicit DReflection(Distribution* inner);
    Distribution* Clone() const override;
    std::string GetText() const override;
    std::string GetName(int shortForm) const override;
    std::string GetDescription(int shortForm) const override;
    int GetDomainKind() const override;
    double GetLowerBound() const override;
    double GetUpperBound() const override;
    // 1 - P(X <= -x): an atom of the inner law at -x is left out.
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
    // -G^-1(1 - p), G the inner law's distribution function.
    double Quantile(double p) const override;

private:
    // Only a continuous inner law: its atoms would make -G^-1(1 - p) differ
    // from the inversion of Cdf, which leaves the atom at -x out.
    bool invertsInner_;
};
