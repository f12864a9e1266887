#pragma once

#include "distributions/DJ_Su.h"

// The Johnson SL law on (0, infinity), g(x) = ln x: the log-normal law.
// Everything but the transform and the support is DJ_Su's.
class DJ_Sl : public DJ_Su {
public:
    DJ_Sl(double gamma, int estimatedGamma, double delta, int estimatedDelta);
    ~DJ_Sl() override;
    Distribution* Clone() const override;
    std::string GetName(int shortForm) const override;
    int GetDomainKind() const override;
    double GetLowerBound() const override;
    double GetUpperBound() const override;

    // Outside the support: F is 0 below and 1 above, everything else 0.
    double Cdf(double x) const override;
    double Survival(double x) const override;
    double CdfDerivative(int i, double x) const override;
    double CdfSecondDerivative(int i, int j, double x) const override;
    double Density(double x) const override;
    double DensityDerivative(int i, double x) const override;
    double DensitySecondDerivative(int i, int j, double x) const override;
    double DensityDx(double x) const override;
    double DensityDxDerivative(int i, double x) const override;
    double DensityDx2(double x) const override;

    // 0 for x <= 0.
    double ArgTransform(double x) const override;
    double ArgTransformDx(double x) const override;
    double ArgTransformDx2(double x) const override;
    double ArgTransformDx3(double x) const override;
};
