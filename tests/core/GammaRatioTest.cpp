#include "core/GammaRatio.h"

#include <gtest/gtest.h>

#include <cmath>

#include "tests/core/NumericCheck.h"

namespace {

using varko::test::NearRel;
using varko::test::RelOnly;

struct RatioCase {
    double a;
    double x;
    double P;
    double Q;
    double dPda;
    double d2Pda2;
};

// mpmath 1.3 at 50 digits: P from the series exp(a ln x - x - loggamma(a+1))·
// Σ x^n/((a+1)...(a+n)), Q = gammainc(a, x, inf, regularized=True), the
// derivatives by mp.diff of that series in a. Both sides of the switch at
// x = a + 1 and of the prefactor's at a = 10; shapes past 171, where Γ(a)
// overflows a double; a derivative that is small because P is close to 1.
const RatioCase kRatioCases[] = {
    {0.05, 0.003, 7.6816798854925729e-1, 2.3183201145074271e-1, -4.0820580077237822, 2.051899387816585e+1},
    {0.3, 0.3, 7.2695734371036619e-1, 2.7304265628963381e-1, -8.7777303705169784e-1, 4.1476729739155535e-1},
    {1, 2.5, 9.179150013761012e-1, 8.2084998623898795e-2, -1.4750938839438613e-1, -1.3499280235852516e-1},
    {2.5, 3, 6.937810815867216e-1, 3.062189184132784e-1, -2.2754855127826082e-1, -3.980498725025574e-2},
    {9.99, 8.991, 4.1267635369009465e-1, 5.8732364630990535e-1, -1.2710795238251717e-1, 1.3612670521668122e-2},
    {10, 40, 9.9999999607406777e-1, 3.9259322262861882e-9, -5.7629209599178885e-9, -8.0500441971708172e-9},
    {33, 66, 9.9999737511115751e-1, 2.6248888424859215e-6, -1.9311488842517984e-6, -1.3417927851934845e-6},
    {171.5, 257.25, 9.9999999463822286e-1, 5.3617771400080826e-9, -2.2483784127781234e-9, -9.1207479144581919e-10},
    {250, 275, 9.3969561371454076e-1, 6.0304386285459235e-2, -7.4478906899288604e-3, -7.1008657931800767e-4},
    {1000, 900, 5.4990226571178292e-4, 9.9945009773428822e-1, -6.2457090358415652e-5, 6.5810647958908825e-6},
    {1000, 1100, 9.9894067674607002e-1, 1.0593232539299773e-3, -1.1048987784079389e-4, -1.0531678471574555e-5},
    {3000, 2700, 7.3463705130762655e-9, 9.9999999265362949e-1, -7.9599853750690218e-10, 8.3869153046214707e-11},
};

TEST(GammaRatio, RatiosAndShapeDerivativesMatchReference)
{
    for (const RatioCase& c : kRatioCases) {
        SCOPED_TRACE(testing::Message() << "a = " << c.a << ", x = " << c.x);
        EXPECT_TRUE(RelOnly(GammaRatioP(c.a, c.x), c.P, 5e-14));
        EXPECT_TRUE(RelOnly(GammaRatioQ(c.a, c.x), c.Q, 5e-14));
        double first = 0, second = 0;
        GammaRatioDerivativesA(c.a, c.x, &first, &second);
        // Absolute where the derivative is small against P (x far above a).
        EXPECT_NEAR(first, c.dPda, 1e-14 * std::fabs(c.dPda) + 3e-15);
        EXPECT_NEAR(second, c.d2Pda2, 1e-13 * std::fabs(c.d2Pda2) + 3e-15);
    }
}

TEST(GammaRatio, EndsOfTheRange)
{
    EXPECT_EQ(GammaRatioP(2.5, 0), 0);
    EXPECT_EQ(GammaRatioQ(2.5, 0), 1);
    EXPECT_EQ(GammaRatioP(2.5, -1), 0);
    EXPECT_EQ(GammaRatioP(2.5, INFINITY), 1);
    EXPECT_EQ(GammaRatioQ(2.5, INFINITY), 0);
    // Far out the prefactor underflows instead of forming inf·0.
    EXPECT_EQ(GammaRatioP(500, 1), 0);
    EXPECT_EQ(GammaRatioQ(0.5, 1e4), 0);
    double first = 1, second = 1;
    GammaRatioDerivativesA(500, 1, &first, &second);
    EXPECT_EQ(first, 0);
    EXPECT_EQ(second, 0);
    // ln(x^a e^-x / Γ(a)) for a = 300, x = 300, where x^a and Γ(a) both
    // overflow: mpmath 300*log(300) - 300 - loggamma(300).
    EXPECT_NEAR(GammaLogPrefix(300, 300), 1.9326749264485303, 1e-13);
}

struct InverseCase {
    double a;
    double p;
    double logX;
};

// ln x with P(a, x) = p: mpmath findroot on ln P(a, e^s) = ln p (series as
// above), started from scipy.special.gammaincinv. The smallest shapes give
// x far below the smallest double; p = 2^-32 and 1 - 2^-31 are the ends of
// the generator's draws.
const InverseCase kInverseCases[] = {
    {0.001, 0.3, -1204.5491979242194},
    {0.001, 2.3283064365386963e-10, -22181.286171516533},
    {0.01, 1e-06, -1382.1200865910344},
    {0.5, 0.999, 1.6889481248799282},
    {2.5, 0.3, 0.40543448522592411},
    {2.5, 0.9999999995343387, 3.264069676841138},
    {33, 0.001, 2.8929411954332325},
    {250, 0.9, 5.6001432696739152},
    {1000, 2.3283064365386963e-10, 6.7036875269197156},
};

TEST(GammaRatio, InverseMatchesReference)
{
    for (const InverseCase& c : kInverseCases) {
        SCOPED_TRACE(testing::Message() << "a = " << c.a << ", p = " << c.p);
        // x to about 1e-14 relative, that is ln x to 1e-14 absolute.
        EXPECT_NEAR(GammaRatioLogInverse(c.a, c.p), c.logX, 2e-14 * std::fmax(1.0, std::fabs(c.logX)));
    }
    EXPECT_EQ(GammaRatioLogInverse(2, 0), -INFINITY);
    EXPECT_EQ(GammaRatioLogInverse(2, 1), INFINITY);
    // a = 1 is the exponential law, inverted in closed form.
    EXPECT_DOUBLE_EQ(GammaRatioLogInverse(1, 0.75), std::log(std::log(4.0)));
}

TEST(GammaRatio, InverseRoundTripsOverShapesAndTails)
{
    for (double a : {0.05, 0.7, 1.3, 4.0, 60.0, 400.0}) {
        for (double p : {1e-9, 0.02, 0.5, 0.97, 1 - 1e-9}) {
            const double x = std::exp(GammaRatioLogInverse(a, p));
            if (p < 0.5)
                EXPECT_TRUE(RelOnly(GammaRatioP(a, x), p, 1e-13)) << a << ", " << p;
            else
                EXPECT_TRUE(RelOnly(GammaRatioQ(a, x), 1 - p, 1e-13)) << a << ", " << p;
        }
    }
}

} // namespace
