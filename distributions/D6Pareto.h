#pragma once

#include "distributions/OwnParametersLaw.h"

// The Pareto law of the first kind, F(x) = 1 - (x0/x)^theta for x >= x0.
// Parameters: the shape theta (0) and the threshold x0 (1 and every other
// index), the lower end of the support. Every derivative by x and by both
// parameters is a closed form; at x = x0 they are the right-hand values.
// theta ln(X/x0) is standard exponential, so the grouping comes from the
// exponential law's table.
class D6 : public OwnParametersLaw {
public:
    D6(double theta, int estimatedTheta, double x0, int estimatedX0);
    Distribution* Clone() const override;
    std::string GetName(int shortForm) const override;
    std::string GetDescription(int shortForm) const override;
    // A threshold that is not above 0 is refused.
    void SetParameter(int i, double value) override;
    void SetEstimated(int i, int flag) override;
    // The same answer for either index: both parameters in range.
    int ParameterValid(int i) const override;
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
    // The mask is extended by 32 for an estimated theta and 64 for an
    // estimated x0; rows k = 1..10.
    int HasOptimalGrouping(int boundaryCount, int estimatedMask) const override;
    double OptimalGroupingPoint(int k, int boundaryCount, int estimatedMask) const override;

private:
    int ExtendedMask(int estimatedMask) const;

    double theta_;
    int thetaEstimated_;
    double x0_;
    int x0Estimated_;
};
