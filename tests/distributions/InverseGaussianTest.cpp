// The inverse Gaussian law against independent values and its edge cases.

#include "distributions/D32InverseGaussian.h"

#include <gtest/gtest.h>

#include <algorithm>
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

TEST(InverseGaussian, BothTailsKeepTheirDigits)
{
    // mpmath at 50 digits: F = ncdf(a) + exp(2λ/μ)·ncdf(b) and
    // 1 - F = ncdf(-a) - exp(2λ/μ)·ncdf(b). The small side holds 1e-12
    // relative, far below the old cut of F at 1e-8 (a left-censored record
    // keeps its likelihood).
    struct Tail {
        double lambda, mu, x, cdf, survival;
    };
    const Tail tails[] = {
        {1, 1, 0.02, 4.1391755512506678e-12, 0.99999999999586082},
        {1, 1, 0.01, 4.1223134033187824e-23, 1.0},
        {45, 0.05, 0.04, 1.0969399552351818e-11, 0.9999999999890306},
        {2, 1.5, 0.05, 9.4321352148838133e-10, 0.99999999905678648},
        {1, 1, 30, 0.99999999636863413, 3.6313658725812105e-9},
        {1, 1, 100, 1.0, 4.0437035667648971e-25},
        {45, 0.05, 0.08, 1.0, 2.2841040639611956e-46},
        {40, 2, 5, 0.99999387880603614, 6.1211939638591468e-6},
        {2, 1.5, 12, 0.99958333019578711, 0.00041666980421289475},
        {2, 1.5, 40, 0.99999999967275523, 3.2724476671110243e-10},
    };
    for (const Tail& t : tails) {
        const D32 law(t.lambda, 0, t.mu, 0);
        // Each side to 1e-12 relative, the larger one to its rounding.
        const double small = std::min(t.cdf, t.survival);
        EXPECT_NEAR(law.Cdf(t.x), t.cdf, 1e-12 * small + (t.cdf > 0.5 ? 2.3e-16 : 0)) << t.lambda << " " << t.x;
        EXPECT_NEAR(law.Survival(t.x), t.survival, 1e-12 * small + (t.survival > 0.5 ? 2.3e-16 : 0))
            << t.lambda << " " << t.x;
        EXPECT_EQ(law.CheckedCdf(t.x), law.Cdf(t.x));
    }
    EXPECT_EQ(D32(1, 0, 1, 0).Survival(0), 1);
    EXPECT_EQ(D32(1, 0, 1, 0).GetLowerBound(), 0);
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
