#pragma once

#include "distributions/OwnParametersLaw.h"

// The inverse Gaussian (Wald) law on x > 0 with shape λ (parameter 0) and
// mean μ (parameter 1):
//
//   f(x) = sqrt(λ / (2π x³)) exp(-λ (x - μ)² / (2μ² x)),
//   F(x) = Φ(a) + e^(2λ/μ) Φ(b),  a = sqrt(λ/x)(x/μ - 1),  b = -sqrt(λ/x)(x/μ + 1).
//
// The second term is formed as φ(a)·R(-b), R the Mills ratio (1 - Φ)/φ,
// which is the same number without e^(2λ/μ): that factor overflows beyond
// 2λ/μ = 709 and, long before, would multiply the rounding of a tiny Φ(b).
// The density is its formula's value however small, so that it stays the
// derivative of F and tail observations keep a likelihood.
class D32 : public OwnParametersLaw {
public:
    D32(double lambda, int lambdaEstimated, double mu, int muEstimated);

    Distribution* Clone() const override;
    std::string GetName(int shortForm) const override;
    std::string GetDescription(int shortForm) const override;
    int GetDomainKind() const override;
    double GetLowerBound() const override;
    double GetUpperBound() const override;
    double Cdf(double x) const override;
    // Derivatives by λ (index 0) and μ (index 1); any other index gives 0.
    double CdfDerivative(int i, double x) const override;
    double CdfSecondDerivative(int i, int j, double x) const override;
    double Density(double x) const override;
    double DensityDerivative(int i, double x) const override;
    double DensitySecondDerivative(int i, int j, double x) const override;
    double DensityDx(double x) const override;
    double DensityDxDerivative(int i, double x) const override;
    double DensityDx2(double x) const override;
    // 1 - F, with its upper tail to about 1e-13 relative up to several times
    // the mean (the two Mills ratios it subtracts part only slowly beyond).
    double Survival(double x) const override;

private:
    double lambda_;
    double mu_;
    int lambdaEstimated_;
    int muEstimated_;
};
