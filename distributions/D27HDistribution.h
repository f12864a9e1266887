#pragma once

#include "distributions/OwnParametersLaw.h"

// The H-distribution, a two-sided generalised gamma law: |X|^theta is gamma
// distributed with shape lambda, density
// theta |x|^(theta lambda - 1) exp(-|x|^theta) / (2 Gamma(lambda)). With
// lambda = 1/theta it is the two-sided exponential law. Parameters: theta (0)
// and lambda (1 and every other index), both shapes.
//
// Accuracy: F is Q(lambda, |x|^theta) / 2 below 0 and 1/2 + P / 2 above
// (Survival the mirror image), through the regularised gamma ratios, so both
// tails hold about 1e-14 relative; its derivatives by lambda
// go through the derivatives of that integral by its shape (quadrature,
// about 1e-8 absolute). The density and all its derivatives are closed
// forms. An evaluation that faults (overflow, division by 0, an invalid
// operation such as 0 ln 0 at x = 0) answers 0.5 for F and 0 for everything
// else; the density at 0 is +inf where it diverges (theta lambda < 1).
class D27 : public OwnParametersLaw {
public:
    D27(double theta, int estimatedTheta, double lambda, int estimatedLambda);
    Distribution* Clone() const override;
    std::string GetName(int shortForm) const override;
    std::string GetDescription(int shortForm) const override;
    double Cdf(double x) const override;
    double CdfDerivative(int i, double x) const override;
    // By the sum of the indices: 0 both theta, 1 mixed, 2 or more both lambda.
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
    double lambda_;
    int thetaEstimated_;
    int lambdaEstimated_;
};
