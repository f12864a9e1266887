#pragma once

#include "distributions/WrappedLaw.h"

// The law of s·X, X following the inner law. The scale s is the parameter
// after the inner law's. Every derivative is exact, from the inner law's own.
class DScale : public WrapperWithParameter {
public:
    // Takes the inner law into its ownership. A scale that is not above 0
    // (NaN included) becomes 0.9.
    DScale(Distribution* inner, double scale, int estimated);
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
    // The inner law's checked value at x / s: its bounds are this law's
    // divided by s, and a fault is reported by the law that has it.
    double CheckedCdf(double x) const override;
    double Survival(double x) const override;
    double CdfDerivative(int i, double x) const override;
    double CdfSecondDerivative(int i, int j, double x) const override;
    double Density(double x) const override;
    double DensityDerivative(int i, double x) const override;
    double DensitySecondDerivative(int i, int j, double x) const override;
    double DensityDx(double x) const override;
    double DensityDxDerivative(int i, double x) const override;
    double DensityDx2(double x) const override;
    // The inner law's grouping, with the scale bit added to the mask when the
    // scale is estimated; points multiplied by s.
    int HasOptimalGrouping(int boundaryCount, int estimatedMask) const override;
    double OptimalGroupingPoint(int k, int boundaryCount, int estimatedMask) const override;
    // The inner law's quantile times s.
    double Quantile(double p) const override;
    // A block of the law's own uniforms, inverted as one block through the
    // inner law: the values of as many calls of Random.
    void RandomValues(double* out, std::size_t n) override;
    void QuantileValues(const double* p, double* out, std::size_t n) const override;
    void QuantileValuesInside(const double* p, double* out, std::size_t n) const override;
};
