#pragma once

#include "distributions/OwnParametersLaw.h"

// The two-sided exponential law of power theta, density
// theta exp(-|x|^theta) / (2 Gamma(1/theta)): theta = 1 is the Laplace law,
// theta = 2 a normal law of variance 1/2. Location and scale come from the
// wrappers.
//
// Accuracy: F is Q(1/theta, |x|^theta) / 2 below 0 and 1/2 + P / 2 above
// (Survival the mirror image), through the regularised gamma ratios, so both
// tails hold about 1e-14 relative; its derivatives by theta go through the derivatives
// of that integral by its shape (quadrature, about 1e-8 absolute). The
// density and its derivatives by x and theta are closed forms. Every
// derivative is taken by theta, whatever the index. An evaluation that
// faults (overflow, division by 0, an invalid operation such as 0 ln 0 at
// x = 0) answers 0.5 for F and 0 for everything else.
class D26 : public OwnParametersLaw {
public:
    D26(double theta, int estimated);
    Distribution* Clone() const override;
    std::string GetName(int shortForm) const override;
    std::string GetDescription(int shortForm) const override;
    // theta outside (0.05, 100) is refused.
    void SetParameter(int i, double value) override;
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

private:
    // The lower (upper false) or upper tail at x.
    double Tail(double x, bool upper) const;

    double theta_;
    int estimated_;
};
