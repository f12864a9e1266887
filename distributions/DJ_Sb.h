#pragma once

#include "distributions/DJ_Su.h"

// The Johnson SB law on (0, 1), g(x) = ln(x / (1 - x)). Everything but the
// transform and the support is DJ_Su's.
class DJ_Sb : public DJ_Su {
public:
    DJ_Sb(double gamma, int estimatedGamma, double delta, int estimatedDelta);
    ~DJ_Sb() override;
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

    // 0 outside 0 < x < 1.
    double ArgTransform(double x) const override;
    double ArgTransformDx(double x) const override;
    double ArgTransformDx2(double x) const override;
    double ArgTransformDx3(double x) const override;
};
