#pragma once

#include "distributions/WrappedLaw.h"

class DScale;

// The law of X + m, X following the inner law. The shift m is the parameter
// after the inner law's. Every derivative is exact, from the inner law's own.
class DShift : public WrapperWithParameter {
public:
    // Takes the inner law into its ownership.
    DShift(Distribution* inner, double shift, int estimated);
    Distribution* Clone() const override;
    std::string GetText() const override;
    std::string GetName(int shortForm) const override;
    std::string GetDescription(int shortForm) const override;
    int GetParameterKind(int i) const override;
    int ParameterValid(int i) const override;
    int GetDomainKind() const override;
    double GetLowerBound() const override;
    double GetUpperBound() const override;
    double GetParameterLowerBound(int i) const override;
    double GetParameterUpperBound(int i) const override;
    double Cdf(double x) const override;
    // The inner law's checked value at x - m: its bounds are this law's moved
    // by m, and a fault is reported by the law that has it. Over a scale, the
    // scaled law's value at (x - m) / s, asked directly.
    double CheckedCdf(double x) const override;
    double Survival(double x) const override;
    double CdfDerivative(int i, double x) const override;
    double CdfSecondDerivative(int i, int j, double x) const override;
    double Density(double x) const override;
    // Over a scale, the scaled law's checked density at (x - m) / s over s,
    // asked directly, as CheckedCdf: a likelihood asks it once per value of
    // every step of a search. A value that is no density goes the whole way.
    double CheckedDensity(double x) const override;
    double DensityDerivative(int i, double x) const override;
    double DensitySecondDerivative(int i, int j, double x) const override;
    double DensityDx(double x) const override;
    double DensityDxDerivative(int i, double x) const override;
    double DensityDx2(double x) const override;
    // The inner law's grouping, with the shift bit added to the mask when the
    // shift is estimated; points moved by m.
    int HasOptimalGrouping(int boundaryCount, int estimatedMask) const override;
    double OptimalGroupingPoint(int k, int boundaryCount, int estimatedMask) const override;
    // The inner law's quantile moved by m, so that a law with a closed-form
    // quantile keeps it under a shift.
    double Quantile(double p) const override;
    // A block of the law's own uniforms, inverted as one block through the
    // inner law: the values of as many calls of Random.
    void RandomValues(double* out, std::size_t n) override;
    void QuantileValues(const double* p, double* out, std::size_t n) const override;
    // Over a scale, the scaled law's block scaled and moved in one pass.
    void QuantileValuesInside(const double* p, double* out, std::size_t n) const override;

private:
    // The inner law when it is a plain scale (every law of location and
    // scale), else null: statistics ask the distribution function of such
    // laws once per value of every replicate, and a hop fewer counts.
    const DScale* scaled_ = nullptr;
};
