#pragma once

#include "distributions/Distribution.h"

// The standard normal law.
class D9 : public Distribution {
public:
    D9();
    Distribution* Clone() const override;
    std::string GetName(int shortForm) const override;
    std::string GetDescription(int shortForm) const override;
    double Cdf(double x) const override;
    // Distribution::CheckedCdf without asking for the bounds, which are the
    // defaults: a statistic asks it once per value of every replicate.
    double CheckedCdf(double x) const override;
    // 1 - Cdf kept to full relative precision far into the upper tail.
    double Survival(double x) const override;
    double Density(double x) const override;
    // Distribution::CheckedDensity without asking for the bounds, as
    // CheckedCdf: a likelihood asks it once per value of every search step.
    double CheckedDensity(double x) const override;
    double DensityDx(double x) const override;
    double DensityDx2(double x) const override;
    // The quantile of one draw, without the virtual call and the range checks
    // of Quantile; the same value.
    double Random() override;
    // The raw draws of a block first, then their quantiles in a loop of
    // their own, whose evaluations overlap; the same values as Random.
    void RandomValues(double* out, std::size_t n) override;
    void QuantileValues(const double* p, double* out, std::size_t n) const override;
    // Tables for an estimated shift (k 1..9), an estimated scale (k 1..9),
    // and for nothing or both estimated (k 2..14).
    int HasOptimalGrouping(int boundaryCount, int estimatedMask) const override;
    double OptimalGroupingPoint(int k, int boundaryCount, int estimatedMask) const override;
    double Quantile(double p) const override;
    // Its maximum likelihood under a shift and a scale (distributions/DirectFit.h).
    const DirectFit* DirectMaximumLikelihood() const override;
};
