#pragma once

#include "distributions/D28GeneralizedGamma.h"

// The Weibull law with shape θ and unit scale, F(x) = 1 - exp(-x^θ): the
// generalized gamma law with λ = 1 fixed. Its one parameter is θ whatever
// the index, and its derivatives are the generalized gamma law's by θ. A
// random value is (-ln(1 - u))^(1/θ) of one draw u.
class D14 : public D28 {
public:
    D14(double theta, int thetaEstimated);

    Distribution* Clone() const override;
    std::string GetName(int shortForm) const override;
    std::string GetDescription(int shortForm) const override;
    // θ whatever the index, in place of the generalized gamma law's setter.
    void SetParameter(int i, double value) override;
    // Index 0 is θ; index 1 gives 0.
    double CdfDerivative(int i, double x) const override;
    double CdfSecondDerivative(int i, int j, double x) const override;
    double DensityDerivative(int i, double x) const override;
    double DensitySecondDerivative(int i, int j, double x) const override;
    double DensityDxDerivative(int i, double x) const override;
    // Tables in the scale of t = x^θ, answered as points x: the exponential
    // law's for an estimated scale (k 1..9), and two of its own by whether θ
    // is estimated.
    int HasOptimalGrouping(int boundaryCount, int estimatedMask) const override;
    double OptimalGroupingPoint(int k, int boundaryCount, int estimatedMask) const override;
    // Its maximum likelihood under a shift and a scale (distributions/DirectFit.h).
    const DirectFit* DirectMaximumLikelihood() const override;

private:
    // The caller's mask with 32 added when θ is estimated.
    int WithShape(int estimatedMask) const;
};
