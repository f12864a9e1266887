#pragma once

#include "distributions/OwnParametersLaw.h"

// Johnson's translation system: X has the law for which Z = gamma + delta g(X)
// is standard normal, g a fixed increasing transform. This class is the SU
// law on the whole line, g(x) = asinh(x); DJ_Sb and DJ_Sl change only the
// transform and the support, and every evaluation below works through the
// transform operations. Location and scale come from the shift and scale
// wrappers.
//
// Accuracy: Phi is 0.5 erfc(-z / sqrt 2), to the last digits in both tails;
// the density and all its derivatives are closed forms. An evaluation that
// faults (overflow, division by 0, an invalid operation) answers 0, the
// distribution function 1 for x >= 0 and 0 below.
//
// Parameters: gamma (0) and delta (1 and every other index); both shapes.
class DJ_Su : public OwnParametersLaw {
public:
    DJ_Su(double gamma, int estimatedGamma, double delta, int estimatedDelta);
    ~DJ_Su() override;
    Distribution* Clone() const override;
    std::string GetName(int shortForm) const override;
    // Name, then gamma and delta as "%6.4".
    std::string GetDescription(int shortForm) const override;

    double Cdf(double x) const override;
    double CdfDerivative(int i, double x) const override;
    // (0, 0) by gamma twice, (0, 1) and (1, 0) mixed, every other pair by
    // delta twice.
    double CdfSecondDerivative(int i, int j, double x) const override;
    double Density(double x) const override;
    double DensityDerivative(int i, double x) const override;
    double DensitySecondDerivative(int i, int j, double x) const override;
    double DensityDx(double x) const override;
    double DensityDxDerivative(int i, double x) const override;
    double DensityDx2(double x) const override;
    // Φ(-z), so that the upper tail keeps its digits as the lower one does.
    double Survival(double x) const override;

    // The transform g and its first three derivatives.
    virtual double ArgTransform(double x) const;
    virtual double ArgTransformDx(double x) const;
    virtual double ArgTransformDx2(double x) const;
    virtual double ArgTransformDx3(double x) const;

protected:
    double gamma_;
    double delta_;
    int gammaEstimated_;
    int deltaEstimated_;

private:
    struct Point;
    // z = gamma + delta g(x), formed in extended precision.
    double Standardized(double x) const;
    Point At(double x) const;
};
