#pragma once

#include "distributions/OwnParametersLaw.h"

// A noncentral chi-square law given as the Poisson(lambda) mixture of the
// gamma laws of shape nu/2 + k and unit scale, k = 0, 1, ...: the law of
// X/2 for X noncentral chi-square with nu degrees of freedom and
// noncentrality 2 lambda. Parameter 0 is nu (0 < nu < 20), every other index
// lambda (lambda > 0).
//
// The mixture is summed term by term with the gamma ratios and the Poisson
// weights kept scaled, so that neither overflows or underflows for any
// lambda, until the weights left are below 1e-17: about 1e-13 absolute up to
// lambda = 1000, and 1e-10 at lambda = 1e5 with the rounding of that many
// terms. Beyond lambda = 1e5 the sum would take more than 1e5 terms; there
// the Edgeworth series to the fifth cumulant serves, about 1e-11 absolute.
// Only the distribution function is known here: the density and every
// derivative answer 0.
class DChi_nc : public OwnParametersLaw {
public:
    DChi_nc(double nu, int nuEstimated, double lambda, int lambdaEstimated);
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
    double nu_;
    int nuEstimated_;
    double lambda_;
    int lambdaEstimated_;
};

// P(X <= x) for X of the mixture above with shape a = nu/2; 0 for x <= 0.
double NoncentralGammaMixtureCdf(double x, double a, double lambda);
