// Both tails of the laws whose small side used to be lost to a cut-off or
// to 1 - F, relative to their values, against mpmath.

#include "distributions/D19Gamma.h"
#include "distributions/D20BetaFirstKind.h"
#include "distributions/D22BetaThirdKind.h"
#include "distributions/D27HDistribution.h"
#include "distributions/Distribution.h"
#include "distributions/LawText.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>

namespace {

struct Tail {
    const char* law;
    double x;
    double cdf;
    double survival;
};

std::unique_ptr<Distribution> Read(const char* text) { return std::unique_ptr<Distribution>(ParseDistribution(text, nullptr)); }

} // namespace

TEST(LawTails, BothSidesHoldTheirDigits)
{
    // mpmath 1.3 at 40 digits, rounded to double: erf/erfc(x/sqrt 2) (D2);
    // ncdf(+-(gamma + delta asinh x)) (D25); exp(x) (the reflected
    // exponential); gammainc(1/theta or lambda, 0 or |x|^theta, regularized)
    // halved (D26, D27); gammainc(lambda, e^x) (D17) and gammainc(lambda, x)
    // (D19), lower and upper; betainc(a, b, 0, x) and (a, b, x, 1) (D20);
    // 1 - exp(1 - (1 + x^a)^(1/b)) and its complement (D50);
    // gammainc(3/2, 0 or x^2/2, regularized), lower and upper (D4).
    const Tail tails[] = {
        {"D2", 1.2533141373155e-10, 9.9999999999999991e-11, 0.99999999989999999},
        {"D2", 0.5, 0.38292492254802618, 0.61707507745197376},
        {"D2", 6.5, 0.99999999991968003, 8.0320011677182356e-11},
        {"D2", 9.0, 1, 2.2571768119076811e-19},
        {"D25(0,0.445)", -800000.0, 1.0282998088756385e-10, 0.99999999989717003},
        {"D25(0,0.445)", 800000.0, 0.99999999989717003, 1.0282998088756385e-10},
        {"D25(1.5,0.8)", -500000.0, 6.3357787129730032e-22, 1},
        {"D25(1.5,0.8)", 3000.0, 1, 1.3413450062304735e-17},
        {"Reflection(D1)", -23.0, 1.026187963170189e-10, 0.9999999998973812},
        {"Reflection(D1)", -0.5, 0.60653065971263342, 0.39346934028736658},
        {"Reflection(D1)", 2.0, 1, 0},
        {"Reflection(D1)", 30.0, 1, 0},
        {"D26(2)", -4.5, 9.8308022077144379e-11, 0.99999999990169197},
        {"D26(2)", 4.5, 0.99999999990169197, 9.8308022077144379e-11},
        {"D26(0.5)", -300.0, 2.7523676006277564e-07, 0.99999972476323995},
        {"D26(0.5)", 300.0, 0.99999972476323995, 2.7523676006277564e-07},
        {"D26(5)", -1.7, 8.4429962908219501e-09, 0.9999999915570037},
        {"D26(5)", 1.7, 0.9999999915570037, 8.4429962908219501e-09},
        {"D27(1.7,0.8)", -4.0, 6.8593265041663718e-06, 0.99999314067349587},
        {"D27(1.7,0.8)", -7.0, 2.9684628130521094e-13, 0.99999999999970313},
        {"D27(1.7,0.8)", 7.0, 0.99999999999970313, 2.9684628130521094e-13},
        {"D27(0.5,3)", -900.0, 2.2505083240060619e-11, 0.99999999997749489},
        {"D27(0.5,3)", 900.0, 0.99999999997749489, 2.2505083240060619e-11},
        {"D17(0.5)", -46.0, 1.1579291191654184e-10, 0.99999999988420707},
        {"D17(0.5)", -2.0, 0.39711769498157717, 0.60288230501842288},
        {"D17(0.5)", 1.5, 0.9972455489125549, 0.0027544510874451082},
        {"D19(0.125)", 1e-300, 3.3578998389613923e-38, 1},
        {"D19(0.125)", 1e-50, 5.9712841445980582e-07, 0.99999940287158551},
        {"D19(0.125)", 1e-41, 7.9628353843585523e-06, 0.9999920371646156},
        {"D19(0.125)", 0.5, 0.92605422228534717, 0.073945777714652883},
        {"D20(0.25,2)", 1e-60, 1.25e-15, 0.99999999999999878},
        {"D20(0.25,2)", 1e-41, 7.0292665648793637e-11, 0.99999999992970734},
        {"D20(0.25,2)", 0.5, 0.94600846716042886, 0.053991532839571137},
        {"D20(0.25,2)", 0.9999, 0.99999999843742182, 1.562578130126985e-09},
        {"D50(2,3)", 1e-06, 3.3333333333316664e-13, 0.99999999999966671},
        {"D50(2,3)", 40.0, 0.99997742138021883, 2.257861978117045e-05},
        {"D50(0.5,0.7)", 1e-12, 1.4285707142857047e-06, 0.99999857142928572},
        {"D50(0.5,0.7)", 3000.0, 1, 5.0922951286969183e-136},
        {"D20(2,0.25)", 1e-06, 1.5625007812505125e-13, 0.99999999999984379},
        {"D20(2,0.25)", 0.999999, 0.96047153715330524, 0.039528462846694756},
        {"D4", 0.5, 0.03085959578372673, 0.9691404042162732},
        {"D4", 3.0, 0.9707091134651118, 0.029290886534888233},
        {"D4", 9.0, 1, 1.8729310110194814e-17},
        {"D4", 12.0, 1, 5.1868506078328985e-31},
    };
    for (const Tail& t : tails) {
        const auto law = Read(t.law);
        ASSERT_TRUE(law) << t.law;
        const std::string at = std::string(t.law) + " at " + std::to_string(t.x);
        EXPECT_NEAR(law->Cdf(t.x), t.cdf, 1e-12 * t.cdf) << at;
        EXPECT_NEAR(law->CheckedCdf(t.x), t.cdf, 1e-12 * t.cdf) << at;
        EXPECT_NEAR(law->Survival(t.x), t.survival, 1e-12 * t.survival) << at;
        EXPECT_NEAR(law->CheckedSurvival(t.x), t.survival, 1e-12 * t.survival) << at;
    }
}

TEST(LawTails, QuantilesGoBelowTheOldCut)
{
    // mpmath: findroot of gammainc(0.125, 0, x, regularized) = 1e-6 in ln x,
    // and of betainc(0.25, 2, 0, x, regularized) = 1e-12 (x = (0.8e-12)^4).
    const D19 gamma(0.125, 0);
    EXPECT_NEAR(gamma.Quantile(1e-6), 6.1866863483145585e-49, 1e-12 * 6.1866863483145585e-49);
    const D20 beta(0.25, 0, 2, 0);
    EXPECT_NEAR(beta.Quantile(1e-12), 4.096e-49, 1e-9 * 4.096e-49);
    EXPECT_GT(gamma.CheckedDensity(1e-45), 0);
    EXPECT_EQ(gamma.GetLowerBound(), 0);
}

TEST(LawTails, DensityAtADivergentEndIsInfinite)
{
    // A shape below 1 at an end of the support: the density's limit there.
    EXPECT_EQ(D20(0.25, 0, 2, 0).Density(0), HUGE_VAL);
    EXPECT_EQ(D20(2, 0, 0.25, 0).Density(1), HUGE_VAL);
    EXPECT_EQ(D22(0.5, 0, 2, 0, 3, 0).Density(0), HUGE_VAL);
    // A shape of 1 gives the finite limit, above 1 the density vanishes:
    // Beta(1, 3) is 3 (1 - x)^2, Beta(3, 1) is 3 x^2.
    EXPECT_DOUBLE_EQ(D20(1, 0, 3, 0).Density(0), 3);
    EXPECT_DOUBLE_EQ(D20(3, 0, 1, 0).Density(1), 3);
    EXPECT_EQ(D20(2, 0, 3, 0).Density(0), 0);
    EXPECT_EQ(D20(2, 0, 3, 0).Density(1), 0);
    // Outside the support it stays 0.
    EXPECT_EQ(D20(0.25, 0, 2, 0).Density(-0.1), 0);
    EXPECT_EQ(D20(0.25, 0, 0.5, 0).Density(1.1), 0);
    // The H law at 0 with theta lambda < 1.
    EXPECT_EQ(D27(1, 0, 0.5, 0).Density(0), HUGE_VAL);
    EXPECT_EQ(D27(0.5, 0, 1.5, 0).Density(0), HUGE_VAL);
    // The checked density stays finite.
    EXPECT_EQ(D20(0.25, 0, 2, 0).CheckedDensity(0), 0);
}
