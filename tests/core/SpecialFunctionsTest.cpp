/*
 * Compares the gamma, beta, incomplete integral and exponential integral functions with reference
 * values from scipy and R and with closed forms. A typical test loops over a table of arguments
 * and expected results, checks each row within a tolerance and prints the arguments of a row that
 * fails. Where a function changes formula at some argument, its table has rows on or close to both
 * sides of that point, so a jump between the two formulas shows up. The tests share only constants
 * and one row type, so they can run in any order.
 */
#include "core/SpecialFunctions.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "tests/core/NumericCheck.h"

namespace {

using varko::test::NearRel;
using varko::test::RelOnly;

const double kPi = std::acos(-1.0);
const double kEuler = 0.5772156649015329;
const double kInf = std::numeric_limits<double>::infinity();

// Rows are filled by position, the argument first and then the reference value.
struct Case1 {
    double x;
    double expected;
};

// Each side of every switch of formula is in the tables: LogGamma at 10,
// Digamma at 8, Trigamma at 7.

TEST(GammaFamily, LogGammaMatchesReference) {
    // scipy.special.gammaln
    const Case1 cases[] = {
        {0.001, 6.907178885383853},     {0.1, 2.252712651734206},
        {0.5, 0.5723649429247},         {1.5, -0.12078223763524526},
        {3.7, 1.428072326665388},       {7.999999, 8.525159345424003},
        {9.999999, 12.801825228328935}, {10.0, 12.801827480081469},
        {10.000001, 12.80182973183411}, {25.3, 55.746181183584596},
        {171.5, 709.1431630309283},     {10000.0, 82099.71749644238},
        {1e10, 220258509288.81058},
    };
    for (const auto& c : cases) EXPECT_TRUE(NearRel(LogGamma(c.x), c.expected, 1e-12)) << c.x;
    // The true value is 0 here because gamma is 1 at both 1 and 2, so a relative error has no
    // scale and the bound is absolute.
    EXPECT_NEAR(LogGamma(1), 0, 1e-12);
    EXPECT_NEAR(LogGamma(2), 0, 1e-12);
    EXPECT_EQ(LogGamma(0), kInf);
}

// Below zero the sign flips from one unit interval to the next: negative at -0.5, positive at
// -1.5, negative again at -2.3. The row at 170.5 is close to the largest argument whose gamma
// still fits a double.
TEST(GammaFamily, GammaFunctionMatchesReferenceOnBothSidesOfZero) {
    // scipy.special.gamma
    const Case1 cases[] = {
        {0.5, 1.7724538509055159},    {4.2, 7.75668953579318},
        {9.999999, 362879.18288496014}, {10.0, 362880.0},
        {30.5, 4.822696933490908e+31}, {170.5, 5.562092414559999e+305},
        {-0.5, -3.5449077018110318},  {-1.5, 2.363271801207355},
        {-2.3, -1.4471073942559183},  {-10.7, -2.016385504788362e-07},
    };
    for (const auto& c : cases) EXPECT_TRUE(RelOnly(GammaFunction(c.x), c.expected, 1e-12)) << c.x;
    EXPECT_NEAR(GammaFunction(0.5), std::sqrt(kPi), 1e-12);
    // From gamma(x + 1) = x gamma(x): gamma(-0.5) = gamma(0.5) / -0.5 = -2 sqrt(pi).
    EXPECT_NEAR(GammaFunction(-0.5), -2 * std::sqrt(kPi), 1e-12);
}

// Pins the behaviour where gamma has no finite value: the result must be finite and above 1e15 in
// size, with either sign accepted. LogGamma differs, as it must return infinity at 0.
TEST(GammaFamily, GammaFunctionAtPolesIsHugeButFinite) {
    for (double x : {0.0, -1.0, -2.0}) {
        const double g = GammaFunction(x);
        EXPECT_TRUE(std::isfinite(g)) << x;
        EXPECT_GT(std::fabs(g), 1e15) << x;
    }
}

// The rows at 7.999999, 8 and 8.000001 rise by about 1.3314e-7 each time, so an offset between the
// two formulas would break one of them.
TEST(GammaFamily, DigammaMatchesReference) {
    // scipy.special.digamma
    const Case1 cases[] = {
        {0.01, -100.56088545786868},    {0.5, -1.9635100260214235},
        {1.0, -0.5772156649015329},     {3.3, 1.0348224890596216},
        {7.999, 2.015508332090348},     {7.999999, 2.0156413448185866},
        {8.0, 2.0156414779556098},      {8.000001, 2.015641611092616},
        {50.0, 3.9019896734278925},     {1000000.0, 13.81551005796419},
    };
    for (const auto& c : cases) EXPECT_TRUE(NearRel(Digamma(c.x), c.expected, 1e-12)) << c.x;
}

TEST(GammaFamily, TrigammaMatchesReference) {
    // scipy.special.polygamma(1, x)
    const Case1 cases[] = {
        {0.01, 10001.621213528311},     {0.5, 4.93480220054468},
        {1.0, 1.6449340668482266},      {3.3, 0.3535015418410618},
        {6.999, 0.15356871203197228},   {6.999999, 0.15354520148981415},
        {7.0, 0.15354517795933756},     {7.000001, 0.15354515442886815},
        {100.0, 0.010050166663333573},  {100000.0, 1.0000050000166665e-05},
    };
    for (const auto& c : cases) EXPECT_TRUE(RelOnly(Trigamma(c.x), c.expected, 1e-12)) << c.x;
    // Trigamma(1) is the sum of 1/k^2 over all k from 1, which is pi^2 / 6.
    EXPECT_NEAR(Trigamma(1), kPi * kPi / 6, 1e-12);
}

TEST(GammaFamily, GammaDerivativesMatchReference) {
    // scipy: gamma(x)·digamma(x) and gamma(x)·(polygamma(1, x) + digamma(x)²)
    struct Case {
        double x, first, second;
    };
    const Case cases[] = {
        {0.3, -10.47804284175852, 73.33245167357495},
        {1.0, -0.5772156649015329, 1.9781119906559452},
        {2.5, 0.9347345216260855, 1.3091171559626735},
        {7.999, 10137.708077449406, 21102.38358053973},
        {8.5, 29192.841741344488, 62475.79105188039},
        {12.0, 97503237.7472585, 241636267.1978473},
    };
    for (const auto& c : cases) {
        EXPECT_TRUE(NearRel(GammaDerivative(c.x), c.first, 1e-12)) << c.x;
        EXPECT_TRUE(NearRel(GammaSecondDerivative(c.x), c.second, 1e-12)) << c.x;
    }
    // Gamma(1) is 1, so the product formulas reduce to digamma(1) = -kEuler and to trigamma(1) +
    // digamma(1)^2, about 1.978.
    EXPECT_NEAR(GammaDerivative(1), -kEuler, 1e-12);
    EXPECT_NEAR(GammaSecondDerivative(1), kEuler * kEuler + kPi * kPi / 6, 1e-12);
}

// Some rows rule out multiplying plain gammas: gamma(300) overflows a double although B(200, 300)
// is about 1.6e-147. Such tiny results also need a relative check, since an absolute bound of
// 1e-12 would accept 0. The pair 150 and 2 appears in both orders because B is symmetric.
TEST(BetaFamily, BetaFunctionMatchesReference) {
    struct Case {
        double a, b, expected;
    };
    const Case cases[] = {
        // scipy.special.beta
        {2.5, 3.5, 0.036815538909255395},
        {0.1, 20.0, 7.066775793003336},
        // R beta(); scipy loses digits once an argument is large
        {99.5, 0.5, 0.17791353537329771},
        {100.0, 0.5, 0.17746707942831580},
        {200.0, 300.0, 1.6485491608664113e-147},
        {500.0, 20.0, 8.7653081940418200e-38},
        {1e6, 2.5, 1.3293378956699086e-15},
        // exact: B(a, 1) = 1/a, B(a, 2) = 1/(a(a+1)), B(a, 3) = 2/(a(a+1)(a+2))
        {1.0, 1.0, 1.0},
        {150.0, 2.0, 1.0 / (150.0 * 151.0)},
        {2.0, 150.0, 1.0 / (150.0 * 151.0)},
        {1e6, 1.0, 1e-6},
        {1e10, 3.0, 2.0 / (1e10 * (1e10 + 1) * (1e10 + 2))},
    };
    for (const auto& c : cases) {
        EXPECT_TRUE(RelOnly(BetaFunction(c.a, c.b), c.expected, 1e-12)) << c.a << ", " << c.b;
    }
    EXPECT_NEAR(BetaFunction(0.5, 0.5), kPi, 1e-12);
}

// B falls as its first argument grows, so the first derivatives are negative and the second ones
// positive. The tolerance is wider than for B itself because the digamma difference cancels
// digits: for a = 30, b = 4 it is about 3.38 - 3.51.
TEST(BetaFamily, DerivativesByFirstArgumentMatchReference) {
    // scipy: B·(digamma(a) - digamma(a+b)) and
    // B·(polygamma(1, a) - polygamma(1, a+b) + (digamma(a) - digamma(a+b))²)
    struct Case {
        double a, b, first, second;
    };
    const Case cases[] = {
        {0.5, 0.5, -4.355172180607204, 16.372976195781924},
        {2.5, 3.5, -0.03692455074294278, 0.04841116808078118},
        {0.1, 20.0, -94.69050552134374, 1985.2412005833166},
        {7.0, 1.5, -0.009425323035209049, 0.0032591155333685892},
        {30.0, 4.0, -7.767865845093626e-07, 1.234862878372956e-07},
    };
    for (const auto& c : cases) {
        EXPECT_TRUE(RelOnly(BetaDerivA(c.a, c.b), c.first, 1e-11)) << c.a << ", " << c.b;
        EXPECT_TRUE(RelOnly(BetaSecondDerivA(c.a, c.b), c.second, 1e-11)) << c.a << ", " << c.b;
    }
}

TEST(IncompleteGammaIntegral, MatchesReferenceOnBothSidesOfTheSwitch) {
    // scipy.special.gammainc(a, x)·gamma(a); the switch is at x = a + 1
    struct Case {
        double x, a, expected;
    };
    // The columns follow LowerIncompleteGamma, x before a, the reverse of scipy's gammainc(a, x).
    // For a = 30.2 the switch is at 31.2, so 31.19 and 31.2 lie on either side of it.
    const Case cases[] = {
        {1e-05, 0.3, 0.10540901208750572},
        {0.5, 1.0, 0.3934693402873665},
        {3.0, 1.0, 0.950212931632136},
        {3.0, 2.0, 0.8008517265285442},
        {2.999, 2.0, 0.8007023155280745},
        {10.0, 0.5, 1.7724401246392805},
        {30.0, 30.2, 8.873551243694829e+30},
        {31.19, 30.2, 1.0347745786879532e+31},
        {31.2, 30.2, 1.0359753638068778e+31},
        {50.0, 30.2, 1.7392219702559098e+31},
        {160.0, 170.0, 9.587105086616213e+303},  // x^a alone overflows
        {200.0, 2.5, 1.329340388179137},
    };
    for (const auto& c : cases) {
        EXPECT_TRUE(RelOnly(LowerIncompleteGamma(c.x, c.a), c.expected, 1e-10)) << c.x << ", " << c.a;
    }
}

TEST(IncompleteGammaIntegral, ClosedForms) {
    // With a = 1 the integrand is just e^(-t). The switch is then at 2, so 0.5 and 3 cover both
    // formulas.
    for (double x : {0.5, 3.0}) EXPECT_NEAR(LowerIncompleteGamma(x, 1), 1 - std::exp(-x), 1e-12) << x;
    // γ(2, x) = 1 - (1 + x)e^(-x): x = 3 takes the fraction (a + 1 = x), 2.999 the series
    for (double x : {3.0, 2.999}) {
        EXPECT_NEAR(LowerIncompleteGamma(x, 2), 1 - (1 + x) * std::exp(-x), 1e-12) << x;
    }
    // Calls both formulas directly with the same arguments, bypassing the choice made by
    // LowerIncompleteGamma.
    EXPECT_NEAR(LowerIncompleteGammaSeries(2, 3), LowerIncompleteGammaFraction(2, 3), 1e-12);
    EXPECT_EQ(LowerIncompleteGamma(0, 2.5), 0);
    // For a = 0.5 the integrand grows without bound at 0, yet the integral over an empty range
    // must still be exactly 0.
    EXPECT_EQ(LowerIncompleteGamma(0, 0.5), 0);
}

TEST(IncompleteBetaIntegral, MatchesReferenceOnBothSidesOfTheMirror) {
    // scipy.special.betainc(p, q, x)·beta(p, q); the mirror starts at
    // x = (p + 1)/(p + q + 2), 3/7 for p = 2, q = 3
    struct Case {
        double x, p, q, expected;
    };
    // The rows at 3/7 - 1e-6 and 3/7 straddle the start of the mirror. With p = q = 1 the
    // integrand is 1, so the result is x itself, 0.2.
    const Case cases[] = {
        {0.3, 0.5, 0.5, 1.1592794807274085},
        {0.9, 2.0, 5.0, 0.0333315},
        {3.0 / 7 - 1e-6, 2.0, 3.0, 0.04779244648055142},
        {3.0 / 7, 2.0, 3.0, 0.047792586422324035},
        {0.01, 0.1, 10.0, 6.259014398678797},
        {0.999, 30.0, 0.7, 0.10924179511125036},
        {0.2, 1.0, 1.0, 0.2},
        {0.6, 12.5, 4.5, 8.215629962701841e-06},
    };
    for (const auto& c : cases) {
        EXPECT_TRUE(RelOnly(IncompleteBeta(c.x, c.p, c.q), c.expected, 1e-10))
            << c.x << ", " << c.p << ", " << c.q;
    }
    EXPECT_EQ(IncompleteBeta(0, 2.5, 0.5), 0);
    // At x = 1 the integral is the complete beta function, and the match must be exact, not just
    // close.
    EXPECT_EQ(IncompleteBeta(1, 2.5, 0.5), BetaFunction(2.5, 0.5));
    // The integral of t(1 - t) from 0 to 0.5 is 1/8 - 1/24 = 1/12.
    EXPECT_NEAR(IncompleteBeta(0.5, 2, 2), 1.0 / 12, 1e-12);
}

TEST(ExponentialIntegral, MatchesReference) {
    // scipy.special.expn(n, x); x = 1 takes the series, above 1 the fraction
    struct Case {
        int n;
        double x, expected;
    };
    // The row with n = 0 has the closed form e^(-x)/x, here e^(-2)/2. Near 0, E_1(x) is about
    // -ln(x) - kEuler: for 1e-10 that is 23.0259 - 0.5772 = 22.4486.
    const Case cases[] = {
        {1, 1.0, 0.2193839343955205},    {1, 1.000001, 0.2193835665164469},
        {1, 0.5, 0.5597735947761608},    {2, 0.5, 0.3266438623245532},
        {5, 0.1, 0.21901595224028048},   {3, 1.0, 0.1096919671977602},
        {3, 2.5, 0.016295369376668836},  {10, 20.0, 6.944390555412316e-11},
        {0, 2.0, 0.06766764161830635},   {1, 1e-10, 22.448635265138922},
        {2, 0.001, 0.9926689604692389},  {1, 50.0, 3.783264029550459e-24},
        {20, 0.9, 0.020382119331468756},
    };
    for (const auto& c : cases) {
        EXPECT_TRUE(RelOnly(ExponentialIntegralEn(c.n, c.x), c.expected, 1e-12)) << c.n << ", " << c.x;
    }
}

TEST(ExponentialIntegral, EdgeArguments) {
    // At x = 0 and n above 1 the integral is 1/(n - 1), giving 1 for n = 2 and 0.25 for n = 5.
    EXPECT_EQ(ExponentialIntegralEn(2, 0), 1);
    EXPECT_EQ(ExponentialIntegralEn(5, 0), 0.25);
    // E_0 and E_1 diverge at 0
    EXPECT_EQ(ExponentialIntegralEn(1, 0), kInf);
    EXPECT_EQ(ExponentialIntegralEn(0, 0), kInf);
    // invalid arguments give 0
    EXPECT_EQ(ExponentialIntegralEn(-1, 1), 0);
    EXPECT_EQ(ExponentialIntegralEn(1, -1), 0);
}

}  // namespace
