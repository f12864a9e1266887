#pragma once

#include "distributions/WrappedLaw.h"

#include <cmath>

// The law of a positive Y whose logarithm to some base follows the inner
// law: Y = base^X. The parameters are the inner law's (all reported as shape
// parameters). Every function is 0 at x <= 0 without asking the inner law.
// DLn and DLg are its two bases.
class LogTransformedLaw : public WrappedLaw {
public:
    int GetParameterKind(int i) const override;
    int GetDomainKind() const override;
    double GetLowerBound() const override;
    double GetUpperBound() const override;
    double Cdf(double x) const override;
    double CdfDerivative(int i, double x) const override;
    double CdfSecondDerivative(int i, int j, double x) const override;
    double Density(double x) const override;
    double DensityDerivative(int i, double x) const override;
    double DensitySecondDerivative(int i, int j, double x) const override;
    double DensityDx(double x) const override;
    double DensityDxDerivative(int i, double x) const override;
    double DensityDx2(double x) const override;
    // The inner law's grouping, its points raised to base^t.
    int HasOptimalGrouping(int boundaryCount, int estimatedMask) const override;
    double OptimalGroupingPoint(int k, int boundaryCount, int estimatedMask) const override;
    // base^q, q the inner law's quantile; not below the lower bound.
    double Quantile(double p) const override;

protected:
    // c is the logarithm of e to the base (1 for e), lnBase the natural
    // logarithm of the base, and lowest the lower bound when the inner law
    // reaches -infinity.
    LogTransformedLaw(Distribution* inner, long double c, double lnBase, double lowest);

private:
    long double U(double x) const { return std::log(static_cast<long double>(x)) * c_; }
    double Power(double t) const;
    // base^q for an inner value q, not below the lower bound; the upper
    // infinity marker stays one.
    double FromInner(double q) const;

    long double c_;
    double lnBase_;
    double lowest_;
};
