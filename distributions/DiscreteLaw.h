#pragma once

#include "distributions/OwnParametersLaw.h"

// What the laws of counts on 0, 1, 2, ... share. x is a real number: Density
// gives the law's probability formula at x, Cdf the matching distribution
// function, so that the numeric defaults (quantiles, mode) work unchanged.
// Every operation answers 0 for x < 0.
class DiscreteLaw : public OwnParametersLaw {
public:
    double GetLowerBound() const override;
    // The smallest count whose cumulative probability reaches one draw of the
    // law's own generator: by the recursion of ProbabilityRatio from
    // Density(0), and by a search over Cdf where that recursion cannot get
    // there (Density(0) underflows, or the probabilities vanish before the
    // sum reaches the draw). One draw per value, bounded work.
    double Random() override;
    // P(x + 1) / P(x).
    virtual double ProbabilityRatio(double x) const = 0;

protected:
    // Steps of the recursion before Random turns to the search over Cdf.
    static constexpr int kMaxRecursionSteps = 100000;
};

// The regularised incomplete beta function I_z(a, b) for a, b > 0, with its
// prefactor in logarithms so that neither B(a, b) nor z^a underflows on its
// own. Continued fraction, about 1e-14 relative.
double RegularizedIncompleteBeta(double z, double a, double b);
