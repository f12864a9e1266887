#pragma once

#include "distributions/D28GeneralizedGamma.h"

// The gamma law with shape λ and unit scale: the generalized gamma law with
// the plain argument T(x) = x. A chi-square law with k degrees of freedom is
// this law with λ = k/2 under a scale of 2.
class D19 : public D28 {
public:
    D19(double lambda, int lambdaEstimated);

    Distribution* Clone() const override;
    std::string GetName(int shortForm) const override;
    std::string GetDescription(int shortForm) const override;
    int GetParameterCount() const override;

    double ArgTransform(double x) const override;
    double ArgTransformDx(double x) const override;
    double ArgTransformDx2(double x) const override;
    double ArgTransformDx3(double x) const override;
    double ArgTransformDTheta(double x) const override;
    double ArgTransformDxDTheta(double x) const override;
    double ArgTransformDTheta2(double x) const override;
    double ArgTransformDxDTheta2(double x) const override;
    // Its maximum likelihood under a shift and a scale (distributions/DirectFit.h).
    const DirectFit* DirectMaximumLikelihood() const override;

protected:
    double ArgTransformDx2DTheta(double x) const override;
    double ArgFromLogTransform(double s) const override;
};
