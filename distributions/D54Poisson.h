/*
 * Declares a discrete law on counts from 0 with no upper limit, governed by λ alone.
 */
#pragma once

#include "distributions/DiscreteLaw.h"

// The Poisson law, probabilities λ^k e^-λ / k!.
class D54 : public DiscreteLaw {
public:
    D54(double lambda, int estimated);
    Distribution* Clone() const override;
    std::string GetName(int shortForm) const override;
    std::string GetDescription(int shortForm) const override;
    double Cdf(double x) const override;
    double Density(double x) const override;
    double DensityDx(double x) const override;
    double DensityDx2(double x) const override;
    // P(x + 1) / P(x) = λ / (x + 1); for λ = 3 it is 1 at x = 2.
    double ProbabilityRatio(double x) const override;

private:
    double lambda_;
    int estimated_;
};
