/*
 * Declares a discrete law with p as its single parameter; the number of trials is a constant in
 * the source file, shared by the range checks and formulas there.
 */
#pragma once

#include "distributions/DiscreteLaw.h"

// The binomial law of 100 trials with success probability p.
class D52 : public DiscreteLaw {
public:
    D52(double p, int estimated);
    Distribution* Clone() const override;
    std::string GetName(int shortForm) const override;
    std::string GetDescription(int shortForm) const override;
    double Cdf(double x) const override;
    double Density(double x) const override;
    double DensityDx(double x) const override;
    double DensityDx2(double x) const override;
    double ProbabilityRatio(double x) const override;

private:
    double p_;
    int estimated_;
};
