#include "core/IncompleteIntegrals.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "core/Quadrature.h"
#include "core/SpecialFunctions.h"
#include "tests/core/NumericCheck.h"
#include "tests/support/TestSupport.h"

namespace {

using varko::test::NearRel;

int LogCount(const std::string& line) {
    const std::string log = varko::test::ReadFileBytes("main.log");
    int count = 0;
    for (size_t at = log.find(line); at != std::string::npos; at = log.find(line, at + 1)) ++count;
    return count;
}

struct BetaCase {
    double p, q, x, expected;
};

TEST(BetaIntegral, ClosedFormsAndMirror) {
    double out = -1;
    int status = -1;
    BetaIntegral(&out, 0, 1, 2.5, 0.7, 1e-8, &status);
    EXPECT_EQ(out, BetaFunction(2.5, 0.7));
    EXPECT_EQ(status, kQuadratureMet);
    BetaIntegral(&out, 0.2, 0.7, 1, 1, 1e-8, &status);
    EXPECT_NEAR(out, 0.5, 1e-15);
    // ∫_lo^1 is B(p, q) - B_lo(p, q)
    for (double p : {0.5, 2.0, 4.5}) {
        for (double q : {0.5, 1.0, 3.0}) {
            BetaIntegral(&out, 0.3, 1, p, q, 1e-8, &status);
            EXPECT_NEAR(out, BetaFunction(p, q) - IncompleteBeta(0.3, p, q), 1e-8) << p << ", " << q;
        }
    }
    // p = 0.5, q = 2: [0, 0.05] is series plus remainder, [0, 0.5] also
    // integrates [0.1, 0.5] directly.
    for (double x : {0.05, 0.5}) {
        BetaIntegral(&out, 0, x, 0.5, 2, 1e-8, &status);
        EXPECT_NEAR(out, IncompleteBeta(x, 0.5, 2), 1e-8) << x;
    }
}

TEST(BetaIntegral, MatchesReference) {
    // To the 1e-8 the Simpson tolerance asks for.
    // scipy.special.betainc(p, q, x)·beta(p, q). p = 1.5 (t^0.5 is not smooth
    // at 0) and x near 1 with q < 1 are where a plain Simpson rule fails.
    const BetaCase cases[] = {
        {0.05, 0.3, 0.05, 17.247173824319802}, {0.5, 2.0, 0.3, 0.985900603509299},
        {1.5, 0.3, 0.05, 0.007615009189696003}, {1.5, 2.0, 0.3, 0.08982649943084722},
        {3.0, 0.3, 0.7, 0.20118977939246785},   {0.5, 0.3, 0.999, 4.134752843284751},
        {10.0, 0.05, 0.999, 3.241749226402624}, {2.5, 1.0, 0.6, 0.11154192037077358},
    };
    for (const auto& c : cases) {
        double out = 0;
        int status = -1;
        BetaIntegral(&out, 0, c.x, c.p, c.q, 1e-8, &status);
        EXPECT_TRUE(NearRel(out, c.expected, 1e-8)) << c.p << ", " << c.q << ", " << c.x;
    }
    // [lo, 1], the Student law's form; scipy.integrate.quad
    const BetaCase upper[] = {
        {0.5, 0.5, 0.001, 3.078336554705715},
        {0.5, 0.5, 0.3, 1.98231317285345},
        {3.0, 0.3, 0.6, 2.1175566871349956},
        {1.5, 2.0, 0.999, 4.998333020708834e-07},
    };
    for (const auto& c : upper) {
        double out = 0;
        int status = -1;
        BetaIntegral(&out, c.x, 1, c.p, c.q, 1e-8, &status);
        EXPECT_TRUE(NearRel(out, c.expected, 1e-8)) << c.p << ", " << c.q << ", " << c.x;
    }
}

TEST(BetaIntegral, LargeSecondShape) {
    // The binomial series of (1-t)^(q-1) at 0.1 diverges in 20 terms once q
    // is large: these came out as 1e6 to 1e19.
    const BetaCase lower[] = {
        {2.0, 500.0, 0.3, 3.9920159680638709e-06},  // R beta(2, 500)·pbeta(0.3, 2, 500)
        {0.3, 2000.0, 0.3, 0.3059234899006502},    // scipy betainc·beta
        {0.9, 200.0, 0.05, 0.009077918386819926},  // scipy betainc·beta
        {0.9, 500.0, 0.7, 0.003979173785374532},   // scipy betainc·beta
    };
    for (const auto& c : lower) {
        double out = 0;
        int status = -1;
        BetaIntegral(&out, 0, c.x, c.p, c.q, 1e-8, &status);
        EXPECT_NEAR(out, c.expected, 1e-8) << c.p << ", " << c.q << ", " << c.x;
    }
    // The Student law's form, lo = 1/(1 + t²/ν), p = ν/2, q = 0.5.
    struct StudentCase {
        double nu, t, expected;
    };
    const StudentCase student[] = {
        {1000.0, 10.0, 0.079286365062590639},  // R beta(0.5, 500)·pbeta(x, 0.5, 500)
        {1000.0, 3.0, 0.07906700275931335},    // scipy betainc·beta
        {0.5, 1e4, 5.2104792520083789},        // R; lo is 5e-9 from 0
        {1.0, 300.0, 2 * std::atan(300.0)},    // Cauchy: π·P(|T| < t)
        {1.0, 1e8, 3.1415926335897933},        // π - 2·√lo, lo = 1e-16
    };
    for (const auto& c : student) {
        const double r = c.t * c.t / c.nu;
        double out = 0;
        int status = -1;
        BetaIntegral(&out, 1 / (1 + r), 1, c.nu / 2, 0.5, 1e-8, &status);
        EXPECT_NEAR(out, c.expected, 1e-8) << c.nu << ", " << c.t;
    }
}

TEST(BetaIntegral, BoundsOutsideTheUnitInterval) {
    double out = -1;
    int status = -1;
    BetaIntegral(&out, 0.5, 0.5, 2, 2, 1e-8, &status);
    EXPECT_EQ(out, 0);
    EXPECT_EQ(status, kQuadratureNoInterval);
    BetaIntegral(&out, -1, 2, 2, 3, 1e-8, &status);  // the integrand is 0 outside [0, 1]
    EXPECT_EQ(out, BetaFunction(2, 3));
    const int before = LogCount("Левая граница больше правой");
    BetaIntegral(&out, 0.7, 0.2, 2, 3, 1e-8, &status);
    EXPECT_EQ(out, 0);
    EXPECT_EQ(status, kQuadratureNoInterval);
    EXPECT_EQ(LogCount("Левая граница больше правой"), before + 1);
}

TEST(BetaLogIntegral, ClosedFormsForUnitShapes) {
    const double l = std::log(0.5);
    struct Case {
        bool square;
        double lo, hi, expected;
    };
    const Case cases[] = {
        {false, 0, 1, -1},
        {false, 0, 0.5, 0.5 * l - 0.5},
        {false, 0.5, 1, -0.5 - 0.5 * l},
        {true, 0, 1, 2},
        {true, 0.5, 1, 2 - 0.5 * l * l + l - 1},
    };
    for (const auto& c : cases) {
        double out = 0;
        int status = -1;
        if (c.square) {
            BetaLogSquareIntegral(&out, c.lo, c.hi, 1, 1, 1e-8, &status);
        } else {
            BetaLogIntegral(&out, c.lo, c.hi, 1, 1, 1e-8, &status);
        }
        EXPECT_NEAR(out, c.expected, 1e-15) << c.square << " " << c.lo << " " << c.hi;
        EXPECT_EQ(status, kQuadratureMet);
    }
    // Complete moments: B·(ψ(p) - ψ(p+q)) and the second one.
    double out = 0;
    int status = -1;
    BetaLogIntegral(&out, 0, 1, 0.3, 3, 1e-8, &status);
    EXPECT_NEAR(out, BetaDerivA(0.3, 3), 1e-12);
    BetaLogSquareIntegral(&out, 0, 1, 0.3, 3, 1e-8, &status);
    EXPECT_NEAR(out, BetaSecondDerivA(0.3, 3), 1e-10);
    // Up to 1 from inside: scipy.integrate.quad of t^(p-1)(1-t)^(q-1) ln t
    // over [0.2, 1] and [0.7, 1], p = 0.3, q = 0.5.
    BetaLogIntegral(&out, 0.2, 1, 0.3, 0.5, 1e-8, &status);
    EXPECT_NEAR(out, BetaDerivA(0.3, 0.5) - (-10.288347551362802), 1e-8);
}

TEST(IncompleteBetaDerivatives, MatchReference) {
    // scipy.integrate.quad of t^(p-1)(1-t)^(q-1) times ln t, ln² t, ln(1-t),
    // ln²(1-t) and ln t·ln(1-t) over [0, x]
    struct Case {
        double p, q, x, dp, dpp, dq, dqq, dpq;
    };
    const Case cases[] = {
        {0.3, 0.5, 0.2, -10.288347551362802, 73.41848318955303, -0.10734243796240536, 0.01347598984925259,
         0.2509389225953655},
        {0.3, 3.0, 0.7, -10.113895425164388, 72.41699653588017, -0.23338680463805894, 0.09426996842057539,
         0.3412205744647087},
        {1.5, 0.5, 0.3, -0.223650256062175, 0.46341021442168295, -0.025182210886505685, 0.006305808212857879,
         0.03967407015709787},
        {2.5, 3.0, 0.95, -0.04611591003541675, 0.05665335198418289, -0.034830538205242796,
         0.03355746132366873, 0.021612820734263235},
        {0.7, 0.05, 0.999, -2.7663242843149414, 6.396992123831985, -19.370555153701446, 85.56146619812118,
         1.2833823133349456},
        {4.0, 0.8, 0.01, -1.2157242183539879e-08, 5.9180921299918277e-08, -2.011746299648714e-11,
         1.6839654799519992e-13, 9.666389890982632e-11},
        {1.0, 2.0, 0.5, -0.6974301927099796, 1.7241736632092772, -0.10085660243000681, 0.04079997569023166,
         0.1246797124577254},
        {0.5, 1.0, 0.4, -3.688848412784693, 15.817398693762105, -0.19397849345579465, 0.05676911951772898,
         0.29963064938046946},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.p << ", " << c.q << ", " << c.x);
        // The Simpson-based paths (p <= 1) work to an absolute 1e-8.
        EXPECT_TRUE(NearRel(IncompleteBetaDerivP(c.x, c.p, c.q), c.dp, 1e-8));
        EXPECT_TRUE(NearRel(IncompleteBetaDerivPP(c.x, c.p, c.q), c.dpp, 1e-8));
        EXPECT_TRUE(NearRel(IncompleteBetaDerivQ(c.x, c.p, c.q), c.dq, 1e-8));
        EXPECT_TRUE(NearRel(IncompleteBetaDerivQQ(c.x, c.p, c.q), c.dqq, 1e-8));
        EXPECT_TRUE(NearRel(IncompleteBetaDerivPQ(c.x, c.p, c.q), c.dpq, 1e-8));
    }
    // B'(q) - DerivP(1 - x) for small q subtracts numbers near 1/q² (400):
    // the Simpson error of the second survived (1.7e-7, or 290% of a 4e-8
    // result). R integrate of the same integrands.
    struct QCase {
        double p, q, x, dq, dqq;
    };
    const QCase small[] = {
        {1.0, 0.05, 0.5, -0.23474757016816669, 0.10816239702616499},
        {20.0, 0.05, 0.5, -5.7306397704692404e-08, 3.7345818215580894e-08},
    };
    for (const auto& c : small) {
        EXPECT_TRUE(varko::test::RelOnly(IncompleteBetaDerivQ(c.x, c.p, c.q), c.dq, 1e-9)) << c.p;
        EXPECT_TRUE(varko::test::RelOnly(IncompleteBetaDerivQQ(c.x, c.p, c.q), c.dqq, 1e-9)) << c.p;
    }
    // Large q through the series paths of p <= 1: R integrate over [0, 0.1].
    EXPECT_NEAR(IncompleteBetaDerivP(0.1, 0.9, 500), -0.027736173889219402, 1e-9);
    EXPECT_NEAR(IncompleteBetaDerivPP(0.1, 0.9, 500), 0.20097258933690354, 1e-9);
    // Deep in the lower tail the Romberg paths keep their relative accuracy.
    EXPECT_TRUE(varko::test::RelOnly(IncompleteBetaDerivQ(0.01, 4.0, 0.8), -2.011746299648714e-11, 1e-9));
    EXPECT_TRUE(varko::test::RelOnly(IncompleteBetaDerivPQ(0.01, 4.0, 0.8), 9.666389890982632e-11, 1e-9));
}

TEST(IncompleteBetaDerivatives, IdentitiesAndContinuity) {
    // B_x(p, q) + B_(1-x)(q, p) = B(p, q), differentiated by p.
    const double shapes[][2] = {{0.5, 0.5}, {0.3, 2.0}, {2.5, 0.7}, {3.0, 4.0}};
    for (const auto& s : shapes) {
        for (double x : {0.1, 0.5, 0.9}) {
            const double sum = IncompleteBetaDerivP(x, s[0], s[1]) + IncompleteBetaDerivQ(1 - x, s[1], s[0]);
            EXPECT_NEAR(sum, BetaDerivA(s[0], s[1]), 1e-7) << s[0] << ", " << s[1] << ", " << x;
        }
    }
    // No jump where the q-derivative changes method at q = 1.
    for (double x : {0.3, 0.8}) {
        for (double p : {0.5, 2.0}) {
            const double above = IncompleteBetaDerivQ(x, p, 1.0001);
            const double below = IncompleteBetaDerivQ(x, p, 0.9999);
            EXPECT_NEAR(above - below, 2e-4 * IncompleteBetaDerivQQ(x, p, 1), 1e-9) << x << ", " << p;
        }
    }
    // Complete derivatives at x = 1, nothing below 0.
    EXPECT_EQ(IncompleteBetaDerivP(1, 2, 3), BetaDerivA(2, 3));
    EXPECT_EQ(IncompleteBetaDerivQQ(1, 2, 3), BetaSecondDerivA(3, 2));
    EXPECT_EQ(IncompleteBetaDerivPQ(0, 2, 3), 0);
    // ∂²B/∂p∂q = B·((ψ(p) - ψ(p+q))(ψ(q) - ψ(p+q)) - ψ'(p+q)); the Romberg
    // value just below 1 approaches it.
    EXPECT_NEAR(IncompleteBetaDerivPQ(1 - 1e-12, 2, 3), IncompleteBetaDerivPQ(1, 2, 3), 1e-9);
}

TEST(GammaLogIntegrals, MatchReference) {
    // scipy.integrate.quad of t^(a-1) e^(-t) ln t and (ln t)² over [0, x].
    // a just above 1 and x far beyond the bulk are where one 160-panel
    // Simpson rule over [0, x] is off by percents.
    struct Case {
        double a, x, first, second;
    };
    const Case cases[] = {
        {0.3, 0.5, -10.489979983188366, 73.18543440546665}, {0.3, 4.0, -10.487557291926388, 73.31732945206934},
        {1.5, 0.7, -0.29801480641654204, 0.4799968858835262}, {1.5, 5.0, 0.0028606214706352606, 0.7764113182949661},
        {2.0, 2.0, -0.042873268863425795, 0.24687819143417555}, {4.5, 3.0, 2.2429855032945953, 1.9646445593203228},
        {4.5, 30.0, 16.15496933970042, 25.33026996627738},  {0.8, 60.0, -1.123491647358753, 3.761295181146331},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.a << ", " << c.x);
        double out = 0;
        int status = -1;
        GammaLogIntegral(&out, c.a, c.x, 1e-8, &status);
        EXPECT_NEAR(out, c.first, 1e-8);
        GammaLogSquareIntegral(&out, c.a, c.x, 1e-8, &status);
        EXPECT_NEAR(out, c.second, 1e-8);
        EXPECT_NEAR(IncompleteGammaDerivA(c.x, c.a), c.first, 1e-8);
        EXPECT_NEAR(IncompleteGammaDerivAA(c.x, c.a), c.second, 1e-8);
    }
}

TEST(GammaLogIntegrals, EmptyRangeInfinityAndCentralDifference) {
    for (double x : {0.0, -1.0}) {
        double out = 5;
        int status = -1;
        GammaLogIntegral(&out, 2, x, 1e-8, &status);
        EXPECT_EQ(out, 0);
        EXPECT_EQ(status, kQuadratureNoInterval);
        GammaLogSquareIntegral(&out, 2, x, 1e-8, &status);
        EXPECT_EQ(out, 0);
        EXPECT_EQ(status, kQuadratureNoInterval);
    }
    double out = 0;
    int status = -1;
    GammaLogIntegral(&out, 2.5, HUGE_VAL, 1e-8, &status);
    EXPECT_EQ(out, GammaDerivative(2.5));
    // a > x goes through the integral; the central difference of γ agrees.
    for (double a : {0.7, 2.0, 6.0}) {
        const double x = a / 2;
        const double h = 1e-6;
        const double diff = (LowerIncompleteGamma(x, a + h) - LowerIncompleteGamma(x, a - h)) / (2 * h);
        EXPECT_TRUE(NearRel(IncompleteGammaDerivA(x, a), diff, 1e-5)) << a;
    }
    // Far beyond the bulk both derivatives reach those of Γ: scipy
    // gamma(2.5)·digamma(2.5) and gamma(2.5)·(polygamma(1, 2.5) + digamma(2.5)²).
    EXPECT_NEAR(IncompleteGammaDerivA(1e6, 2.5), 0.9347345216260855, 1e-9);
    EXPECT_NEAR(IncompleteGammaDerivAA(1e6, 2.5), 1.3091171559626735, 1e-9);
}

TEST(GammaLogIntegrands, LogTheirFaultsAtZeroAndBelow) {
    const std::string zero1 = "bl1gam: arg = zero and parametr < 1.";
    const std::string zero2 = "bl2gam: arg = zero and parametr < 1.";
    const std::string below1 = "bl1gam: arg lt zero";
    const int z1 = LogCount(zero1);
    const int z2 = LogCount(zero2);
    const int b1 = LogCount(below1);
    EXPECT_EQ(bl1gam(0, 0.5), 0);
    EXPECT_EQ(bl1gam(0, 0.5), 0);
    EXPECT_EQ(LogCount(zero1), z1 + 2);  // once per evaluation
    EXPECT_EQ(bl1gam(0, 2), 0);
    EXPECT_EQ(LogCount(zero1), z1 + 2);
    EXPECT_EQ(bl2gam(0, 0.5), 0);
    EXPECT_EQ(LogCount(zero2), z2 + 1);
    EXPECT_EQ(bl1gam(-1, 2), 0);
    EXPECT_EQ(LogCount(below1), b1 + 1);
    EXPECT_NEAR(bl1gam(2, 3), 4 * std::exp(-2.0) * std::log(2.0), 1e-15);
    EXPECT_NEAR(bl2gam(2, 3), 4 * std::exp(-2.0) * std::log(2.0) * std::log(2.0), 1e-15);
}

}  // namespace
