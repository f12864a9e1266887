// The inverse Gaussian law against independent values and its edge cases.

#include "distributions/D32InverseGaussian.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

namespace {

struct Case {
    double lambda;
    double mu;
    double x;
    double cdf;
    double density;
};

TEST(InverseGaussian, DistributionFunctionAndDensityMatchReferences)
{
    // scipy 1.10.1 stats.invgauss(mu=μ/λ, scale=λ).cdf and .pdf for the first
    // two laws; mpmath 1.3 at 50 digits of ncdf(a) + exp(2λ/μ)·ncdf(b) and of
    // the density for the others, where e^(2λ/μ) = e^1800 and e^40 are beyond
    // a double or multiply the rounding of Φ(b) (scipy is off by 5e-15 there).
    const Case cases[] = {
        {2, 1.5, 0.1, 2.8203824473894935e-05, 0.0029392571061500859},
        {2, 1.5, 0.5, 0.1463377354671119, 0.65604029870397451},
        {2, 1.5, 1.5, 0.65054905139001296, 0.30710591064118714},
        {2, 1.5, 4, 0.94922271483613141, 0.035216134706706606},
        {2, 1.5, 12, 0.99958333019578716, 0.00022870942400533343},
        {1, 1, 0.05, 2.0573064767017871e-05, 0.0042948436677324479},
        {1, 1, 3, 0.95318792074278846, 0.039418357969819739},
        {1, 1, 30, 0.99999999636863413, 1.9854876760251948e-09},
        {45, 0.05, 0.05, 0.50664719258868432, 239.36536824085959},
        {45, 0.05, 0.06, 0.99999998042266111, 5.5702183363125056e-5},
        {45, 0.05, 0.08, 1.0, 1.2605644336760985e-42},
        {40, 2, 0.8, 1.5969303034726314e-5, 0.00043516578733358751},
        {40, 2, 2, 0.54406526809221939, 0.89206205807638556},
        {40, 2, 5, 0.99999387880603614, 2.7850610389349571e-5},
    };
    for (const Case& c : cases) {
        const D32 law(c.lambda, 0, c.mu, 0);
        const std::string at = "IG(" + std::to_string(c.lambda) + ", " + std::to_string(c.mu) + ") at " +
                               std::to_string(c.x);
        EXPECT_LE(std::fabs(law.Cdf(c.x) - c.cdf), 1e-13 * c.cdf) << at << ": " << law.Cdf(c.x);
        EXPECT_LE(std::fabs(law.Density(c.x) - c.density), 1e-13 * c.density) << at << ": " << law.Density(c.x);
    }
}

TEST(InverseGaussian, DensityIsItsFormulaInTheTails)
{
    // Far tails keep their likelihood: values far below 1e-5 come back as
    // they are (references above), and the density is still the slope of F.
    const D32 unit(1, 0, 1, 0);
    EXPECT_GT(unit.Density(30), 0);
    EXPECT_LT(unit.Density(30), 1e-5);
    const double h = 1e-3;
    const double slope = (unit.Cdf(20 + h) - unit.Cdf(20 - h)) / (2 * h);
    EXPECT_NEAR(unit.Density(20) / slope, 1, 1e-6);
    EXPECT_GT(D32(45, 0, 0.05, 0).Density(0.08), 0);
}

TEST(InverseGaussian, Edges)
{
    const D32 unit(1, 0, 1, 0);
    EXPECT_EQ(unit.Cdf(0), 0);
    EXPECT_EQ(unit.Density(0), 0);
    EXPECT_EQ(unit.Cdf(-1), 0);
    EXPECT_DOUBLE_EQ(unit.Density(1), 0.3989422804014327);
    // Φ(0) + e²Φ(-2).
    EXPECT_NEAR(unit.Cdf(1), 0.5 + std::exp(2.0) * 0.5 * std::erfc(std::sqrt(2.0)), 1e-15);
    // Values below 1e-8 are exactly 0 (mpmath: 1.097e-11 at this point).
    EXPECT_EQ(D32(45, 0, 0.05, 0).Cdf(0.04), 0);
    EXPECT_EQ(D32(2, 0, 1.5, 0).Cdf(0.05), 0);

    // A larger mean moves mass to the right, also where e^(2λ/μ) overflows.
    for (double x : {0.2, 1.0, 3.0, 10.0})
        EXPECT_LT(D32(2, 0, 1.5, 0).CdfDerivative(1, x), 0) << x;
    for (double x : {0.045, 0.05, 0.055})
        EXPECT_LT(D32(45, 0, 0.05, 0).CdfDerivative(1, x), 0) << x;

    D32 law(2, 1, 1.5, 0);
    EXPECT_EQ(law.GetDescription(1), "IG (2.0000,1.5000)");
    EXPECT_EQ(law.GetDescription(0), "Обратное Гауссовское распределение (2.0000,1.5000)");
    EXPECT_EQ(law.GetText(), "D32(2.000000000000000000?,1.500000000000000000)");
    EXPECT_EQ(law.GetParameterLowerBound(0), 1e-5);
    EXPECT_EQ(law.GetParameterUpperBound(1), kInfiniteBound);
    EXPECT_EQ(law.GetLowerBound(), 1e-9);
    EXPECT_EQ(law.ParameterValid(1), 1);
    law.SetParameter(1, 50);
    EXPECT_EQ(law.ParameterValid(1), 0);
    EXPECT_EQ(law.GetParameter(7), 50);
    law.SetEstimated(1, 1);
    const std::unique_ptr<Distribution> copy(law.Clone());
    EXPECT_STREQ(copy->GetCode(), "D32");
    EXPECT_EQ(copy->GetText(), "D32(2.000000000000000000?,50.000000000000000000?)");
}

} // namespace
