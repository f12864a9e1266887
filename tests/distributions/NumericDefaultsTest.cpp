// The numeric defaults every law inherits: checked values, quantile by
// inversion, random values, hazard, density searches, numeric derivatives by
// x, survival and Fisher information.

#include "distributions/D0Uniform.h"
#include "distributions/D14Weibull.h"
#include "distributions/D1Exponential.h"
#include "distributions/D9Normal.h"
#include "distributions/Distribution.h"
#include "tests/distributions/TestLaws.h"
#include "tests/support/TestSupport.h"

#include "core/Log.h"
#include "core/Rng.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>
#include <vector>

using lawtest::LocationScaleNormal;
using lawtest::ParameterLaw;

namespace {

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
constexpr double kInf = std::numeric_limits<double>::infinity();

std::string LogText() { return varko::test::ReadFileBytes("main.log"); }

std::size_t Occurrences(const std::string& text, const std::string& what)
{
    std::size_t n = 0;
    for (std::size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1))
        ++n;
    return n;
}

// The standard normal law through its formulas only: DensityDx, DensityDx2
// and Survival stay the base's numeric defaults.
class PlainNormal : public Distribution {
public:
    double Cdf(double x) const override { return 0.5 * std::erfc(-x / std::sqrt(2.0)); }
    double Density(double x) const override { return std::exp(-x * x / 2) / std::sqrt(2 * lawtest::kPi); }
};

// Density exp(-x) on x > 0, with the numeric defaults.
class PlainExponential : public Distribution {
public:
    double GetLowerBound() const override { return 0; }
    double Cdf(double x) const override { return x > 0 ? 1 - std::exp(-x) : 0; }
    double Density(double x) const override { return x > 0 ? std::exp(-x) : 0; }
};

// A law whose bounds are [1, 2] and which records every Cdf call.
class BoundedLaw : public ParameterLaw {
public:
    BoundedLaw() : ParameterLaw(0) { cdf = [](double) { return 0.5; }; }
    double GetLowerBound() const override { return 1; }
    double GetUpperBound() const override { return 2; }
};

RNG_Uniform& Generator(Distribution& law) { return dynamic_cast<RNG_Uniform&>(law.GetRNG()); }

} // namespace

TEST(CheckedCdf, ClipsSilentlyWithinRoundingAndWarnsBeyond)
{
    struct Case {
        double F;
        double expected;
        bool warns;
        const char* message;
    };
    const Case cases[] = {
        {-1e-16, 0, false, " <0 в точке "},
        {-1e-14, 0, true, " <0 в точке "},
        {1 + 1e-15, 1, false, " >1 в точке "},
        {1 + 1e-13, 1, true, " >1 в точке "},
        {0.25, 0.25, false, ""},
    };
    LogConfig config;
    config.SetLevel(3);
    for (const Case& c : cases) {
        ParameterLaw law(0);
        law.cdf = [&](double) { return c.F; };
        law.SetLogConfig(&config);
        const std::size_t before = Occurrences(LogText(), "ф.р. P");
        EXPECT_EQ(law.CheckedCdf(0.125), c.expected) << c.F;
        const std::string log = LogText();
        EXPECT_EQ(Occurrences(log, "ф.р. P"), before + (c.warns ? 1 : 0)) << c.F;
        if (c.warns) {
            EXPECT_NE(log.find(std::string("ф.р. P") + c.message + "0.125\n"), std::string::npos);
        }
    }
}

TEST(CheckedCdf, WarningsNeedALogThresholdOfThreeOrLower)
{
    ParameterLaw law(0);
    law.cdf = [](double) { return -0.5; };
    const std::size_t before = Occurrences(LogText(), "ф.р. P <0");
    EXPECT_EQ(law.CheckedCdf(1), 0);
    LogConfig config;
    config.SetLevel(4);
    law.SetLogConfig(&config);
    EXPECT_EQ(law.CheckedCdf(1), 0);
    EXPECT_EQ(Occurrences(LogText(), "ф.р. P <0"), before);
}

TEST(CheckedCdf, OutsideTheSupportWithoutAskingCdf)
{
    BoundedLaw law;
    EXPECT_EQ(law.CheckedCdf(0.5), 0);
    EXPECT_EQ(law.CheckedCdf(2.5), 1);
    EXPECT_TRUE(law.cdfArguments.empty());
    EXPECT_EQ(law.CheckedCdf(1.5), 0.5);
    EXPECT_EQ(law.cdfArguments.size(), 1u);
}

TEST(CheckedCdf, NoNumberIsAFaultNotAProbability)
{
    for (double F : {kNaN, kInf, -kInf}) {
        ParameterLaw law(0);
        law.cdf = [F](double) { return F; };
        EXPECT_THROW(law.CheckedCdf(0.5), FloatingPointFault) << F;
    }
    D9 normal;
    EXPECT_THROW(normal.CheckedCdf(kNaN), FloatingPointFault);
}

TEST(CheckedDensity, KeepsDensitiesFiniteAndNonNegative)
{
    LogConfig config;
    config.SetLevel(3);
    struct Case {
        double f;
        double expected;
    };
    const Case cases[] = {{0.75, 0.75}, {0, 0}, {-1e-300, 0}, {kNaN, 0}, {kInf, 0}, {-kInf, 0}};
    for (const Case& c : cases) {
        ParameterLaw law(0);
        law.density = [&](double) { return c.f; };
        EXPECT_EQ(law.CheckedDensity(0.5), c.expected) << c.f;
    }

    // A negative density is reported, any amount below 0.
    ParameterLaw negative(0);
    negative.density = [](double) { return -1e-300; };
    negative.SetLogConfig(&config);
    const std::size_t before = Occurrences(LogText(), "ф.п. P <0 в точке 0.5\n");
    EXPECT_EQ(negative.CheckedDensity(0.5), 0);
    EXPECT_EQ(Occurrences(LogText(), "ф.п. P <0 в точке 0.5\n"), before + 1);

    // A fault raised by the density is absorbed.
    ParameterLaw faulting(0);
    faulting.density = [](double) -> double { throw FloatingPointFault("test"); };
    EXPECT_EQ(faulting.CheckedDensity(0.5), 0);

    // Outside the support the density is not asked.
    D0 uniform;
    EXPECT_EQ(uniform.CheckedDensity(-0.5), 0);
    EXPECT_EQ(uniform.CheckedDensity(1.5), 0);
    EXPECT_EQ(uniform.CheckedDensity(kNaN), 0);
    EXPECT_EQ(uniform.CheckedDensity(0.5), 1);
}

TEST(Quantile, EndsOfTheRangeAreTheSupportBounds)
{
    D9 normal;
    D1 exponential;
    D0 uniform;
    EXPECT_EQ(normal.Quantile(0), -1e100);
    EXPECT_EQ(normal.Quantile(1), 1e100);
    EXPECT_EQ(normal.Quantile(-3), -1e100);
    EXPECT_EQ(normal.Quantile(kNaN), -1e100);
    EXPECT_EQ(exponential.Quantile(0), 0);
    EXPECT_EQ(exponential.Quantile(1), 1e100);
    EXPECT_EQ(uniform.Quantile(0), 0);
    EXPECT_EQ(uniform.Quantile(1.5), 1);
}

TEST(Quantile, StandardNormalBracketsFromZeroToTen)
{
    // Records the points the inversion asks, over the normal law.
    ParameterLaw law(0);
    D9 normal;
    law.cdf = [&](double x) { return normal.Cdf(x); };
    law.density = [&](double x) { return normal.Density(x); };

    const double x = law.Quantile(0.975);
    EXPECT_LT(std::fabs(normal.Cdf(x) - 0.975), 1e-10);
    EXPECT_NEAR(x, 1.959964, 1e-6);
    ASSERT_GE(law.cdfArguments.size(), 2u);
    EXPECT_EQ(law.cdfArguments[0], 0);
    EXPECT_EQ(law.cdfArguments[1], 10);
    // 2 bracketing calls plus at most 50 Newton steps.
    EXPECT_LE(law.cdfArguments.size(), 52u);

    law.cdfArguments.clear();
    law.Quantile(0.025);
    ASSERT_GE(law.cdfArguments.size(), 2u);
    EXPECT_EQ(law.cdfArguments[0], 0);
    EXPECT_EQ(law.cdfArguments[1], -10);
}

TEST(Quantile, GivesUpOnlyBeforeTheInfinityMarker)
{
    // The distribution function stays below p everywhere: the points tried
    // are 0, 10, 20, 120, 1120, ... (adding 10, then 10, 100, 1000, ...) up to
    // 10 + 10 + 100 + ... + 10^99, the last below 1e100.
    ParameterLaw low(0);
    low.cdf = [](double) { return 0.1; };
    EXPECT_EQ(low.Quantile(0.5), 1e100);
    const std::vector<double> first = {0, 10, 20, 120, 1120, 11120, 111120, 1111120, 11111120, 111111120, 1111111120};
    ASSERT_EQ(low.cdfArguments.size(), 101u);
    EXPECT_TRUE(std::equal(first.begin(), first.end(), low.cdfArguments.begin()));
    EXPECT_NEAR(low.cdfArguments.back(), 1.1111111111111111e99, 1e84);

    ParameterLaw high(0);
    high.cdf = [](double) { return 0.9; };
    EXPECT_EQ(high.Quantile(0.5), -1e100);
    ASSERT_EQ(high.cdfArguments.size(), 101u);
    EXPECT_EQ(high.cdfArguments[10], -1111111120);
    EXPECT_NEAR(high.cdfArguments.back(), -1.1111111111111111e99, 1e84);
}

TEST(Quantile, LawsOfLargeScaleAndHeavyTails)
{
    // N(0, 1e10^2): the 1% quantile lies beyond the first ten steps.
    ParameterLaw wide(0);
    wide.cdf = [](double x) { return 0.5 * std::erfc(-x / 1e10 / std::sqrt(2.0)); };
    wide.density = [](double x) { return std::exp(-x / 1e10 * x / 1e10 / 2) / (1e10 * std::sqrt(2 * lawtest::kPi)); };
    const double q = wide.Quantile(0.01);
    EXPECT_LT(std::fabs(wide.Cdf(q) - 0.01), 1e-10);
    EXPECT_NEAR(q, -2.3263478740408408e10, 1); // scipy.stats.norm.ppf(0.01) * 1e10

    // Standard Cauchy, whose quantile at 2^-32 is -1.367e9
    // (scipy.stats.cauchy.ppf(2**-32)), beyond the first ten steps. So far in
    // the tail the tolerance of 1e-10 in probability allows a wide range of x.
    ParameterLaw cauchy(0);
    cauchy.cdf = [](double x) { return 0.5 + std::atan(x) / lawtest::kPi; };
    cauchy.density = [](double x) { return 1 / (lawtest::kPi * (1 + x * x)); };
    const double tail = cauchy.Quantile(std::ldexp(1.0, -32));
    EXPECT_GT(tail, -1e100);
    EXPECT_LT(tail, -1.111111120e9);
    EXPECT_LT(std::fabs(cauchy.Cdf(tail) - std::ldexp(1.0, -32)), 1e-10);
}

TEST(Quantile, ExactHitAndStepDistributionFunction)
{
    // F(0) equals p exactly: the first point is the answer.
    ParameterLaw law(0);
    law.cdf = [](double x) { return x < 0 ? 0.0 : (x < 5 ? 0.5 : 1.0); };
    EXPECT_EQ(law.Quantile(0.5), 0);
    // No density: bisection alone within the 50 steps lands at the jump.
    EXPECT_NEAR(law.Quantile(0.75), 5, 1e-9);
}

// The exponential law shifted to 1000 and scaled by 0.01: support [1000, inf).
class ShiftedExponential : public Distribution {
public:
    ShiftedExponential() { SetCode("Shifted"); }
    double GetLowerBound() const override { return 1000; }
    double Cdf(double x) const override { return x > 1000 ? -std::expm1(-(x - 1000) / 0.01) : 0; }
    double Density(double x) const override { return x >= 1000 ? std::exp(-(x - 1000) / 0.01) / 0.01 : 0; }
};

TEST(Quantile, StaysInTheSupportAndKeepsBothTails)
{
    // scipy.stats.{uniform,expon,norm}.ppf(p) and expon(loc=1000, scale=0.01).ppf(p).
    // The base inversion is called directly: laws may answer in closed form.
    const D0 uniform;
    const D1 exponential;
    const D9 normal;
    const ShiftedExponential shifted;
    struct Case {
        const Distribution& law;
        double p;
        double expected;
        double tolerance; // in x
    };
    const Case cases[] = {
        {uniform, 0.999999999999, 0.999999999999, 1e-22},
        {uniform, 1 - 0x1p-52, 0.9999999999999998, 0},
        {uniform, 1e-300, 1e-300, 1e-310},
        {exponential, 1e-300, 1e-300, 1e-310},
        {exponential, 1e-20, 1e-20, 1e-30},
        {normal, 1e-20, -9.262340089798409, 1e-11},
        {normal, 1e-100, -21.273453560965322, 1e-11},
        {normal, 1e-300, -37.0470962993612, 1e-11},
        {shifted, 1e-12, 1000.0, 1.2e-13},  // one step of x at 1000
        {shifted, 1e-15, 1000.0, 1.2e-13},
        {shifted, 0.5, 1000.0069314718056, 1e-12},
        // Near 1 F itself moves in steps of 1.1e-16, which at the density
        // 9.1e-12, 1e-12 and 1e-10 are 1.2e-5, 1.1e-4 and 1.1e-6 in x.
        {normal, 1 - 1e-12, 7.0344869100478356, 2e-5},
        {exponential, 1 - 1e-12, 27.63104323789336, 2e-4},
        {shifted, 1 - 1e-12, 1000.276310432379, 2e-6},
    };
    for (const Case& c : cases) {
        const double x = c.law.Distribution::Quantile(c.p);
        SCOPED_TRACE(testing::Message() << c.law.GetCode() << " p " << c.p);
        EXPECT_GE(x, c.law.GetLowerBound());
        EXPECT_LE(x, c.law.GetUpperBound());
        EXPECT_NEAR(x, c.expected, c.tolerance);
        // In the lower tail F(x) meets p relatively.
        if (c.p < 1e-6 && c.law.Cdf(c.expected) > 0) {
            EXPECT_LE(std::fabs(c.law.Cdf(x) - c.p), 1.0000001e-10 * c.p);
        }
    }
}

TEST(Hazard, IsDensityOverSurvivalAndZeroWhereFIsOne)
{
    D1 exponential;
    EXPECT_NEAR(exponential.Hazard(2), 1, 1e-14);
    D0 uniform;
    EXPECT_EQ(uniform.Hazard(1), 0);
    EXPECT_EQ(uniform.Hazard(0.5), 2);
}

TEST(DensitySearch, DegenerateAndInfiniteIntervals)
{
    D9 normal;
    LogConfig config;
    config.SetLevel(4);
    normal.SetLogConfig(&config);
    const std::size_t before = Occurrences(LogText(), "Вырожденный интервал\n");
    EXPECT_EQ(normal.MaxDensityPoint(2, 1), 2);
    EXPECT_EQ(Occurrences(LogText(), "Вырожденный интервал\n"), before + 1);
    EXPECT_EQ(normal.MinDensityPoint(2, 1), 2);
    EXPECT_EQ(Occurrences(LogText(), "Вырожденный интервал\n"), before + 2);
    EXPECT_EQ(normal.MaxDensityPoint(3, 3), 3);
    EXPECT_EQ(normal.MinDensityPoint(-1e100, 0), -1e100);
    EXPECT_EQ(normal.MinDensityPoint(0, 1e100), 1e100);
    EXPECT_EQ(normal.MinDensity(-1e100, 5), 0);
    EXPECT_EQ(normal.MinDensity(0, 1e100), 0);
}

// A Weibull density of shape 3 is 0 with a flat start at 0: its smallest
// value on [0, 2] is there, not at the mode where f' is also 0.
TEST(DensitySearch, TheSmallestDensityIsNotTheMode)
{
    const D14 weibull(3, 1);
    EXPECT_EQ(weibull.MinDensityPoint(0, 2), 0);
    EXPECT_EQ(weibull.MinDensity(0, 2), 0);
    // The largest, the mode (2/3)^(1/3).
    EXPECT_NEAR(weibull.MaxDensityPoint(0, 2), std::cbrt(2.0 / 3), 1e-8);
}

TEST(DensitySearch, ModeAndExtremaOfTheNormalLaw)
{
    D9 normal;
    const double mode = normal.Mode();
    EXPECT_LT(std::fabs(normal.DensityDx(mode)), 1e-10);
    EXPECT_NEAR(mode, 0, 1e-9);
    EXPECT_NEAR(normal.ModeDensity(), 1 / std::sqrt(2 * lawtest::kPi), 1e-15);
    EXPECT_NEAR(normal.MaxDensityPoint(-1e100, 1e100), 0, 1e-9);
    // Half-infinite: the search interval ends at a quantile on the open side.
    EXPECT_NEAR(normal.MaxDensityPoint(-1e100, 1), 0, 1e-9);
    EXPECT_NEAR(normal.MaxDensityPoint(-2, 1e100), 0, 1e-9);
    // Monotone on the interval: the larger end.
    EXPECT_EQ(normal.MaxDensityPoint(1, 3), 1);
    EXPECT_EQ(normal.MaxDensityPoint(-3, -1), -1);
    EXPECT_EQ(normal.MaxDensity(1, 3), normal.Density(1));
    // The smallest density lies at an end, the farther one from 0.
    EXPECT_EQ(normal.MinDensityPoint(-1, 3), 3);
    EXPECT_EQ(normal.MinDensityPoint(-3, 1), -3);
    EXPECT_EQ(normal.MinDensity(-1, 3), normal.Density(3));
}

TEST(DensitySearch, MinimumInsideAnInterval)
{
    // Density rising on both sides of 1: 0.5 + (x - 1)^2 / 2 on [0, 2]
    // (a shape, not a normalised density).
    ParameterLaw law(0);
    law.density = [](double x) { return 0.5 + (x - 1) * (x - 1) / 2; };
    EXPECT_NEAR(law.MinDensityPoint(0, 2), 1, 1e-9);
    EXPECT_NEAR(law.MinDensity(0, 2), 0.5, 1e-12);
}

TEST(NumericDerivatives, DensityDxDensityDx2AndSurvivalDefaults)
{
    PlainNormal normal;
    EXPECT_EQ(normal.DensityDx(0), 0);
    EXPECT_EQ(normal.Survival(0), 0.5);
    // d2f/dx2 of the normal density at 0 is -1/sqrt(2 pi); at 1 it is 0.
    EXPECT_NEAR(normal.DensityDx2(0), -1 / std::sqrt(2 * lawtest::kPi), 1e-5);
    EXPECT_NEAR(normal.DensityDx2(1), 0, 1e-5);

    PlainExponential exponential;
    EXPECT_NEAR(exponential.DensityDx(1), -std::exp(-1.0), 1e-9);
    EXPECT_NEAR(exponential.DensityDx2(1), std::exp(-1.0), 1e-5);
    EXPECT_NEAR(exponential.Survival(2), std::exp(-2.0), 1e-15);

    // A law with an exact first derivative gets a difference of it.
    D9 exact;
    EXPECT_NEAR(exact.Distribution::DensityDx2(1.5), exact.DensityDx2(1.5), 1e-9);
    EXPECT_NEAR(exact.Distribution::DensityDx(1.5), exact.DensityDx(1.5), 1e-10);
}

TEST(FisherInformation, NumericMatchesTheClosedFormOfTheNormalLaw)
{
    // Closed form for N(m, s): I_mm = 1/s^2, I_ss = 2/s^2, I_ms = 0. Laws
    // far from 0 or of a small or large scale are as exact as the standard.
    struct Case {
        double m;
        double s;
    };
    for (const Case c : {Case{0, 2}, Case{0, 1}, Case{3, 0.5}, Case{-10, 4}, Case{0, 10}, Case{0, 0.1}, Case{20, 1}, Case{100, 1}, Case{-5, 1}}) {
        LocationScaleNormal law(c.m, c.s);
        const double s2 = c.s * c.s;
        EXPECT_NEAR(law.FisherInformation(0, 0), 1 / s2, 1e-8 / s2) << c.m << " " << c.s;
        EXPECT_NEAR(law.FisherInformation(1, 1), 2 / s2, 1e-8 / s2) << c.m << " " << c.s;
        EXPECT_NEAR(law.FisherInformation(0, 1), 0, 1e-8 / s2) << c.m << " " << c.s;
        EXPECT_EQ(law.FisherInformation(1, 0), law.FisherInformation(0, 1));
    }
}

TEST(FisherInformation, QuantileAtZeroAndLawsWithoutParameters)
{
    // Uniform on [-0.0001, 0.9999] with its upper end b as parameter: the
    // 0.0001 quantile is exactly 0. The integral of (df/db)^2 / f over the
    // support is 1; the jumps of the density at the ends cost the trapezoid
    // rule some 1e-4.
    class EndpointUniform : public ParameterLaw {
    public:
        EndpointUniform() : ParameterLaw(1)
        {
            cdf = [](double x) { return x <= -1e-4 ? 0.0 : (x >= 0.9999 ? 1.0 : x + 1e-4); };
            density = [](double x) { return Inside(x) ? 1.0 : 0.0; };
        }
        double DensityDerivative(int, double x) const override { return Inside(x) ? -1.0 : 0.0; }

    private:
        static bool Inside(double x) { return x >= -1e-4 && x <= 0.9999; }
    };
    EndpointUniform law;
    ASSERT_EQ(law.Quantile(0.0001), 0);
    const double info = law.FisherInformation(0, 0);
    EXPECT_TRUE(std::isfinite(info));
    EXPECT_NEAR(info, 1, 1e-3);

    D9 normal;
    EXPECT_EQ(normal.FisherInformation(0, 0), 0);
}

TEST(FisherInformation, UnbracketedQuartileDoesNotSetTheScale)
{
    // A defective law with mass 0.7 (a normal density times 0.7): its 0.75
    // quantile cannot be bracketed and comes back as the infinity marker,
    // which must not serve as the spread of the substitution. The location
    // information is 0.7 times that of the standard normal law.
    class DefectiveNormal : public ParameterLaw {
    public:
        DefectiveNormal() : ParameterLaw(1)
        {
            cdf = [](double x) { return 0.35 * std::erfc(-x / std::sqrt(2.0)); };
            density = [](double x) { return 0.7 * std::exp(-x * x / 2) / std::sqrt(2 * lawtest::kPi); };
        }
        double DensityDerivative(int, double x) const override { return x * Density(x); }
    };
    DefectiveNormal law;
    ASSERT_EQ(law.Quantile(0.75), 1e100);
    EXPECT_NEAR(law.FisherInformation(0, 0), 0.7, 1e-8);
}

TEST(Random, SeededDrawsAreReproducible)
{
    D9 a, b, c;
    a.GetRNG().SetSeed(12345);
    b.GetRNG().SetSeed(12345);
    c.GetRNG().SetSeed(54321);
    std::vector<double> va, vb, vc;
    for (int i = 0; i < 200; ++i) {
        va.push_back(a.Random());
        vb.push_back(b.Random());
        vc.push_back(c.Random());
    }
    EXPECT_EQ(va, vb);
    EXPECT_NE(va, vc);

    // New laws draw the same stream until seeded.
    D1 first, second;
    EXPECT_EQ(first.Random(), second.Random());
}

TEST(Random, EachValueInvertsExactlyOneDraw)
{
    D9 law;
    RNG_Uniform twin;
    law.GetRNG().SetSeed(7);
    twin.SetSeed(7);
    for (int i = 0; i < 50; ++i) {
        const double u = static_cast<double>(twin.NextDouble());
        EXPECT_EQ(law.Random(), law.Quantile(u));
    }
    EXPECT_EQ(Generator(law).DrawCount(), 50u);

    // The values follow the law: the mean of 2000 normal draws is near 0.
    double sum = 0;
    for (int i = 0; i < 2000; ++i)
        sum += law.Random();
    EXPECT_LT(std::fabs(sum / 2000), 4 / std::sqrt(2000.0));
}

TEST(Random, ADrawOfZeroNeverGivesTheInfinityMarker)
{
    // Seed 2338468 gives a raw draw of 0 as its 541st value.
    D9 law;
    law.GetRNG().SetSeed(2338468);
    law.GetRNG().Skip(540);
    RNG_Uniform probe;
    probe.SetSeed(2338468);
    probe.Skip(540);
    ASSERT_EQ(probe.NextInt(), 0);

    const double x = law.Random();
    EXPECT_GT(x, -1e100);
    EXPECT_EQ(x, law.Quantile(std::ldexp(1.0, -32)));
    EXPECT_LT(x, -6);
    EXPECT_EQ(Generator(law).DrawCount(), 541u);

    D0 uniform;
    uniform.GetRNG().SetSeed(2338468);
    uniform.GetRNG().Skip(540);
    const double v = uniform.Random();
    EXPECT_GT(v, 0);
    EXPECT_LT(v, 1e-9);
}
