// The power generalized Weibull law against independent values and its edge
// cases.

#include "distributions/D50GeneralizedWeibull.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>

namespace {

// One reference row: the two shapes, the point and the expected values. Both expected values must
// be non-zero, because the tolerances are multiples of them.
struct Case {
    double alpha;
    double beta;
    double x;
    double cdf;
    double density;
};

TEST(GeneralizedWeibull, DistributionFunctionAndDensityMatchReferences)
{
    // mpmath 1.3 at 50 digits of 1 - exp(1 - (1 + x^α)^(1/β)) and
    // (α/β) x^(α-1) (1 + x^α)^(1/β-1) exp(1 - (1 + x^α)^(1/β)).
    const Case cases[] = {
        {1.7, 2.5, 1e-4, 6.3395722674672196e-8, 0.0010777272000653052},
        {1.7, 2.5, 0.3, 0.048567945448155196, 0.25895230568300152},
        {1.7, 2.5, 1.2, 0.3367640036807891, 0.3058347193636158},
        {1.7, 2.5, 3, 0.70934578202370788, 0.12757722698619718},
        {1.7, 2.5, 10, 0.97816572668811255, 0.00702262786640797},
        {0.7, 0.4, 1e-6, 0.00015773435933562946, 110.41056747451481},
        {0.7, 0.4, 0.05, 0.28531446317650371, 3.6553492377980122},
        {0.7, 0.4, 0.5, 0.90148418703366622, 0.43585552219251222},
        {0.7, 0.4, 1.5, 0.99930449462872457, 0.0038286170899277922},
        {0.7, 0.4, 4, 0.99999999997093662, 2.3293893758128568e-10},
    };
    for (const Case& c : cases) {
        // Each shape is followed by its estimated flag, here 0 for both.
        const D50 law(c.alpha, 0, c.beta, 0);
        const std::string at = "PGW(" + std::to_string(c.alpha) + ", " + std::to_string(c.beta) + ") at " +
                               std::to_string(c.x);
        // The tolerance shrinks with the reference: at x = 1e-4 the value 6.3e-8 may be off by
        // only about 6e-21. Forming 1 - exp(...) directly would already lose about 1e-16 there.
        EXPECT_LE(std::fabs(law.Cdf(c.x) - c.cdf), 1e-13 * c.cdf) << at << ": " << law.Cdf(c.x);
        EXPECT_LE(std::fabs(law.Density(c.x) - c.density), 1e-13 * c.density) << at << ": " << law.Density(c.x);
    }
}

TEST(GeneralizedWeibull, UnitSecondShapeIsTheWeibullLaw)
{
    for (double alpha : {0.6, 1.0, 2.5}) {
        const D50 law(alpha, 0, 1, 0);
        for (double x : {0.1, 1.0, 2.7}) {
            // With beta = 1 the exponent 1 - (1 + t) is just -t, so F = 1 - exp(-t) and the
            // density is alpha x^(alpha-1) exp(-t), written below as alpha t / x exp(-t).
            const double t = std::pow(x, alpha);
            EXPECT_NEAR(law.Cdf(x), -std::expm1(-t), 1e-15) << alpha << ", " << x;
            EXPECT_NEAR(law.Density(x), alpha * t / x * std::exp(-t), 1e-15) << alpha << ", " << x;
        }
    }
    const D50 unit(1, 0, 1, 0);
    EXPECT_DOUBLE_EQ(unit.Cdf(1), 1 - std::exp(-1.0));
    EXPECT_DOUBLE_EQ(unit.Density(1), std::exp(-1.0));
}

TEST(GeneralizedWeibull, Edges)
{
    D50 law(1.7, 1, 2.5, 0);
    EXPECT_EQ(law.Cdf(0), 0);
    EXPECT_EQ(law.Cdf(-1), 0);
    EXPECT_EQ(law.Density(-1), 0);
    // Kept within [0, 1] where 1 - exp(1 - w) rounds to 1 or w overflows.
    EXPECT_EQ(law.Cdf(1e10), 1);
    // 1e300^1.7 would be 1e510, past the largest double of about 1.8e308, yet the answers must be
    // exact limits; a NaN would fail these comparisons too.
    EXPECT_EQ(law.Cdf(1e300), 1);
    EXPECT_EQ(law.Density(1e300), 0);
    EXPECT_EQ(law.DensityDerivative(0, 1e300), 0);

    // Index 2 names no parameter: a write to it is dropped, while a read returns beta. The 9 must
    // therefore appear nowhere.
    law.SetParameter(2, 9);
    EXPECT_EQ(law.GetParameter(0), 1.7);
    EXPECT_EQ(law.GetParameter(1), 2.5);
    EXPECT_EQ(law.GetParameter(2), 2.5);
    law.SetEstimated(2, 1);
    EXPECT_EQ(law.GetEstimated(1), 0);

    // The setter stores the value even when it is out of range, and validity is asked separately.
    // The lower limit of beta is exclusive: 0.001 fails and 0.0011 passes.
    law.SetParameter(1, 0.001);
    EXPECT_EQ(law.ParameterValid(1), 0);
    law.SetParameter(1, 0.0011);
    EXPECT_EQ(law.ParameterValid(1), 1);
    law.SetParameter(0, 0.0001);
    EXPECT_EQ(law.ParameterValid(0), 1);
    law.SetParameter(0, 50);
    EXPECT_EQ(law.ParameterValid(0), 0);
    EXPECT_EQ(law.GetParameterUpperBound(1), 50);

    const D50 named(1.7, 1, 2.5, 0);
    EXPECT_EQ(named.GetDescription(1), "ОРВ (1.7000,2.5000)");
    EXPECT_EQ(named.GetDescription(0), "Обобщенное распределение Вейбулла (1.7000,2.5000)");
    const std::unique_ptr<Distribution> copy(named.Clone());
    EXPECT_STREQ(copy->GetCode(), "D50");
    // Eighteen decimals show the double nearest to 1.7, and the question mark follows the
    // parameter flagged as estimated. The clone has to carry both values and flags.
    EXPECT_EQ(copy->GetText(), "D50(1.699999999999999956?,2.500000000000000000)");
}

} // namespace
