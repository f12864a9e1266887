#pragma once

#include "distributions/OwnParametersLaw.h"

// The Nakagami law with shape m and unit spread: X^2 is gamma distributed
// with shape m and scale 1/m, F(x) = P(m, m x^2). A scale comes from the
// scale wrapper.
//
// Accuracy: F is the series or continued fraction of the incomplete gamma
// integral, near 1e-15; its derivatives by m go through the derivatives of
// that integral by its shape (quadrature, about 1e-8 absolute). The density
// and its derivatives by x and m are closed forms. Every derivative is taken
// by m, whatever the index.
class D18 : public OwnParametersLaw {
public:
    // A shape not above 0.5 becomes 2, the value of a new law; other ways of
    // setting m take it as it is.
    D18(double m, int estimated);
    Distribution* Clone() const override;
    std::string GetName(int shortForm) const override;
    std::string GetDescription(int shortForm) const override;
    int GetDomainKind() const override;
    double GetLowerBound() const override;
    double Cdf(double x) const override;
    double CdfDerivative(int i, double x) const override;
    double CdfSecondDerivative(int i, int j, double x) const override;
    double Density(double x) const override;
    double DensityDerivative(int i, double x) const override;
    double DensitySecondDerivative(int i, int j, double x) const override;
    double DensityDx(double x) const override;
    double DensityDxDerivative(int i, double x) const override;
    double DensityDx2(double x) const override;

private:
    double m_;
    int estimated_;
};
