// The limit laws of goodness-of-fit statistics, as free functions and as law
// classes, against independent values.

#include "distributions/D99Kolmogorov.h"
#include "distributions/DKolm_censCensoredKolmogorov.h"
#include "distributions/DKuiper.h"
#include "distributions/DReni1RenyiExact.h"
#include "distributions/DReniRenyi.h"
#include "distributions/DWatson.h"
#include "distributions/Da1CramerMises.h"
#include "distributions/Da2AndersonDarling.h"
#include "distributions/LimitLaws.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <memory>
#include <random>
#include <string>
#include <thread>
#include <vector>

namespace {

struct Value {
    double x;
    double want;
};

void ExpectTable(const char* what, double (*f)(double), const std::vector<Value>& table, double tolerance)
{
    for (const Value& v : table)
        EXPECT_NEAR(f(v.x), v.want, tolerance) << what << " at " << v.x;
}

void ExpectLawTable(const char* what, const Distribution& law, const std::vector<Value>& table, double tolerance,
                    bool density = false)
{
    for (const Value& v : table)
        EXPECT_NEAR(density ? law.Density(v.x) : law.Cdf(v.x), v.want, tolerance) << what << " at " << v.x;
}

} // namespace

TEST(KolmogorovLaw, AgainstScipy)
{
    // scipy.stats.kstwobign.cdf(x)
    const std::vector<Value> table = {
        {0.3, 9.305801334566636e-06}, {0.5, 0.036054756335124914}, {0.8, 0.45585758842580193},
        {1.0, 0.7300003283226455},    {1.3581, 0.9500003695683326}, {1.6, 0.9880479567608034},
        {2.0, 0.9993290747442203},    {2.5, 0.9999925466936559},    {3.0, 0.9999999695400406},
    };
    ExpectTable("KolmogorovCdf", KolmogorovCdf, table, 1e-7);
    ExpectLawTable("D99", D99(), table, 1e-7);
}

TEST(KolmogorovLaw, CutOffAndClamp)
{
    const D99 law;
    EXPECT_EQ(law.Cdf(0.19), 0);
    EXPECT_EQ(KolmogorovCdf(0.19), 0);
    // At 0.2 the series runs; its truncation leaves a few 1e-8 around the
    // true 5e-13, below 0 at 0.21, where only the law clamps.
    EXPECT_NE(KolmogorovCdf(0.2), 0);
    EXPECT_LT(KolmogorovCdf(0.21), 0);
    EXPECT_EQ(law.Cdf(0.21), 0);
    EXPECT_LE(law.Cdf(3), 1);
    EXPECT_GE(law.Cdf(3), 1 - 1e-7);
    EXPECT_EQ(law.Cdf(1e100), 1);
    EXPECT_NEAR(law.Quantile(0.95), 1.3580986393225505, 1e-6); // scipy.stats.kstwobign.ppf(0.95)
}

TEST(KolmogorovLaw, DensityAndItsDerivatives)
{
    // mpmath (30 digits): K(x) = 1 + 2 nsum((-1)^k exp(-2k²x²)), and
    // mp.diff(K, x, n) for n = 1, 2, 3. At 0.5 the first term of the first
    // derivative vanishes (4k²x² = 1), at sqrt(3)/2 that of the second.
    struct Row {
        double x, f, df, d2f;
    };
    const Row rows[] = {
        {0.3, 0.00081939341969312957, 0.063748411608017647, 4.2464670284235966},
        {0.5, 0.63958285094045663, 7.2197585828017749, 15.275511869042238},
        {0.8, 1.6270243456365922, -1.7186654684559674, -20.441429232893174},
        {1.0, 1.0719485583569418, -3.0870631157323318, 2.099192517471496},
        {1.5, 0.13330722741988021, -0.71095872087020838, 3.1990050144079157},
        {2.0, 0.0053674020456296828, -0.040255515322770463, 0.27910490562383541},
    };
    const D99 law;
    for (const Row& r : rows) {
        EXPECT_NEAR(law.Density(r.x), r.f, 1e-7) << r.x;
        EXPECT_NEAR(law.DensityDx(r.x), r.df, 1e-6) << r.x;
        EXPECT_NEAR(law.DensityDx2(r.x), r.d2f, 1e-5) << r.x;
    }
    EXPECT_NEAR(law.DensityDx2(std::sqrt(3.0) / 2), -9.8179735325374665, 1e-5); // mp.diff(K, sqrt(3)/2, 3)
    EXPECT_EQ(law.Density(0.19), 0);
    EXPECT_EQ(law.DensityDx(0.19), 0);
    EXPECT_EQ(law.DensityDx2(0.19), 0);
}

TEST(CensoredKolmogorovLaw, AgainstQuadrature)
{
    // mpmath (40 digits), independent of the series: P(sup_{s<=t} |B(s)| <= x)
    // for the Brownian bridge B, as the quadrature over y in [-x, x] of the
    // N(0, t(1-t)) density of B(t) times the method-of-images probability
    // sum_k (-1)^k phi_t(y - 2kx) / phi_t(y) that a path to y stays in
    // (-x, x).
    struct Row {
        double x, t, want;
    };
    const Row rows[] = {
        {0.5, 0.3, 0.33497621262787981}, {0.5, 0.5, 0.14583021394292718}, {1.0, 0.5, 0.81918828897646707},
        {1.0, 0.9, 0.7301722895205093},  {1.5, 0.3, 0.99682139594122718}, {2.0, 0.5, 0.99960119488843125},
    };
    for (const Row& r : rows) {
        EXPECT_NEAR(CensoredKolmogorovCdf(r.x, r.t), r.want, 1e-6) << r.x << " " << r.t;
        EXPECT_NEAR(DKolm_cens(r.t, 0).Cdf(r.x), r.want, 1e-6) << r.x << " " << r.t;
    }
    // Censoring at the very top leaves the Kolmogorov law.
    EXPECT_NEAR(CensoredKolmogorovCdf(1.0, 0.999999), KolmogorovCdf(1.0), 1e-6);
    EXPECT_EQ(CensoredKolmogorovCdf(1.0, 1.5), 0);
    EXPECT_EQ(CensoredKolmogorovCdf(1.0, 0), 0);
    EXPECT_EQ(CensoredKolmogorovCdf(0, 0.5), 0);
}

TEST(CramerMisesLimitLaw, AgainstGoftest)
{
    // R goftest::pCvM(q, n = Inf); 0.46136 and 0.7434 are the literature's
    // 5% and 1% points.
    const std::vector<Value> table = {
        {0.01, 5.8644328098689567e-06}, {0.02, 3.0006143016018784e-03}, {0.05, 1.2371906895865102e-01},
        {0.1, 4.1512656159320516e-01},  {0.2, 7.3252956945922498e-01},  {0.46136, 9.4999961686734857e-01},
        {0.7434, 9.8999670769793779e-01}, {1.0, 9.9753954781986609e-01}, {2.0, 9.9998721926382772e-01},
        {2.47, 9.9999886377908342e-01},
    };
    ExpectTable("CramerMisesLimitCdf", CramerMisesLimitCdf, table, 1e-10);
    ExpectLawTable("Da1", Da1(), table, 1e-10);
    EXPECT_EQ(CramerMisesLimitCdf(0), 0);
    EXPECT_EQ(CramerMisesLimitCdf(-1), 0);
    EXPECT_EQ(CramerMisesLimitCdf(2.48), 1);
    // Where the Bessel series would overflow the law is below 1e-20.
    EXPECT_EQ(CramerMisesLimitCdf(0.0007), 0);
    EXPECT_EQ(CramerMisesLimitCdf(1e-9), 0);
    // Near 0.003 the law is below 1e-16 and the series' rounding used to
    // leave it at about -1e-12: it stays within [0, 1] everywhere.
    for (double s = 0.0025; s < 0.02; s += 0.0001) {
        const double F = CramerMisesLimitCdf(s);
        EXPECT_GE(F, 0) << s;
        EXPECT_LE(F, 1) << s;
    }
    for (double s = 2.0; s < 2.5; s += 0.01)
        EXPECT_LE(CramerMisesLimitCdf(s), 1) << s;
}

TEST(AndersonDarlingLimitLaw, AgainstGoftest)
{
    // R goftest::pAD(q, n = Inf, fast = FALSE); 2.4924 is the literature's
    // 5% point.
    const std::vector<Value> table = {
        {0.1, 2.8078105126362928e-05}, {0.2, 9.5874527502058660e-03}, {0.5, 2.5318562646965503e-01},
        {1.0, 6.4273332678597994e-01}, {2.0, 9.0816322505874625e-01}, {2.4924, 9.5000198390757618e-01},
        {3.8, 9.8907787324300167e-01}, {8.0, 9.9988618584427214e-01}, {13.0, 9.9999939499407509e-01},
    };
    ExpectTable("AndersonDarlingLimitCdf", AndersonDarlingLimitCdf, table, 1e-10);
    ExpectLawTable("Da2", Da2(), table, 1e-10);
    EXPECT_EQ(AndersonDarlingLimitCdf(0), 0);
    EXPECT_EQ(AndersonDarlingLimitCdf(13.18), 1);
    // Without a density the quantile is found by bisection alone.
    EXPECT_NEAR(Da2().Quantile(0.95), 2.4924, 1e-4);
}

TEST(RenyiLimitLaw, AgainstDualSeries)
{
    // mpmath (30 digits), the dual series 1 - 4 nsum((-1)^k Q((2k+1)x)),
    // Q the normal upper tail; 2.2414 is the literature's 5% point. Beyond 3
    // the law is still short of 1 by 5.4e-3 and by 3.9e-9 at 6.
    const std::vector<Value> low = {
        {0.3, 1.4180619888320325e-6}, {0.5, 0.0091569902897607558}, {1.0, 0.3707774297995239},
        {1.5, 0.73278478561693902},   {2.2414, 0.94999964699050358}, {3.0, 0.99460040787347962},
    };
    ExpectTable("RenyiLimitCdf", RenyiLimitCdf, low, 1e-8);
    ExpectLawTable("DReni", DReni(), low, 1e-8);
    struct Tail {
        double x, upper;
    };
    const Tail tails[] = {{3.0001, 0.005397819653042872}, {4.0, 1.2668496733247969e-4}, {5.0, 1.1466062875167756e-6},
                          {6.0, 3.9463505801507926e-9}, {7.0, 5.11925017554334e-12}};
    for (const Tail& t : tails)
        EXPECT_NEAR(1 - RenyiLimitCdf(t.x), t.upper, 1e-9 * t.upper + 1e-16) << t.x;
    EXPECT_EQ(RenyiLimitCdf(1e100), 1);
    EXPECT_EQ(RenyiLimitCdf(0), 0);
    // The small left tail, relative (mpmath at 40 digits, the theta series
    // 4/pi nsum((-1)^k/(2k+1) exp(-(2k+1)^2 pi^2/(8x^2)))).
    const Value left[] = {{0.1, 3.3571905666352799e-54}, {0.15, 1.959072497187827e-24},
                          {0.19, 1.8327368489176659e-15}, {0.23, 9.4747374427262643e-11},
                          {0.25, 3.4062824637908129e-9}};
    for (const Value& v : left)
        EXPECT_NEAR(RenyiLimitCdf(v.x), v.want, 1e-13 * v.want) << v.x;
}

TEST(RenyiExactLaw, AgainstExactArithmetic)
{
    // Python's fractions module: the first-passage sum over r = 0..K in exact
    // rational arithmetic (x, a the exact doubles), then P(R <= x) and
    // P(R > x) rounded to double. Both sides hold 1e-13 relative, the small
    // one included. No row sits on a jump (M an integer), where the law's
    // value hangs on the last bit of M.
    struct Row {
        double x;
        int n;
        double a, lower, upper;
    };
    const Row rows[] = {
        {0.05, 10, 0.5, 0.14466318686533272, 0.85533681313466725},       // M = 4.75
        {0.1, 10, 0.5, 0.26958624838683537, 0.73041375161316457},        // M = 4.5
        {0.3, 10, 0.5, 0.68358602966744686, 0.31641397033255314},        // M = 3.5
        {0.5, 10, 0.5, 0.9032426916601467, 0.09675730833985334},         // M = 2.5
        {0.99, 10, 0.5, 0.99897323930350546, 0.0010267606964944889},     // M = 0.05
        {0.3, 2, 0.5, 0.40828402366863903, 0.59171597633136097},         // M = 0.7
        {0.26, 40, 0.6, 0.83457795861792683, 0.1654220413820732},        // M = 19.84
        {0.31, 60, 0.5, 0.98619169710856314, 0.013808302891436914},      // M = 20.7
        {0.21, 100, 0.5, 0.96689310839447562, 0.033106891605524352},     // M = 39.5
        {0.01, 100, 0.3, 0.12386263221238837, 0.87613736778761164},      // M = 29.3
        {0.001, 100, 0.5, 0.0083781371952327908, 0.99162186280476716},   // M = 49.95
        {1e-11, 10, 0.5, 3.099362589958242e-11, 0.99999999996900635},    // M = 5 - 5e-11
        {1e-11, 100, 0.5, 8.3893766060217233e-11, 0.99999999991610622},  // M = 50 - 5e-10
        {0.61, 100, 0.5, 0.99999999976541709, 2.3458293267369016e-10},   // M = 19.5
        {0.81, 100, 0.5, 1, 2.8016306806382642e-18},                     // M = 9.5
        {0.95, 100, 0.5, 1, 6.6071496814354179e-27},                     // M = 2.5
        {0.1001, 1000, 0.3, 0.99999933280172459, 6.6719827545541439e-07}, // M = 229.93
        {0.001, 1000, 0.9, 0.0087634072755755649, 0.99123659272442444},  // M = 898.9
    };
    for (const Row& r : rows) {
        const RenyiSides sides = RenyiExactSides(r.x, r.n, r.a);
        EXPECT_NEAR(sides.lower, r.lower, 1e-13 * r.lower) << r.x << " " << r.n;
        EXPECT_NEAR(sides.upper, r.upper, 1e-13 * r.upper) << r.x << " " << r.n;
        const DReni1 law(r.a, 0, r.n, 0);
        EXPECT_NEAR(law.Cdf(r.x), r.lower, 1e-13 * r.lower) << r.x << " " << r.n;
        EXPECT_NEAR(law.Survival(r.x), r.upper, 1e-13 * r.upper) << r.x << " " << r.n;
    }
}

TEST(RenyiExactLaw, EndsOfTheRange)
{
    // R is at most a / (1 - a), reached when no value falls below a: the
    // law is 1 there, with a jump of (1 - a)^n (fractions: 1 - 2^-10 just
    // below for a = 0.5, n = 10).
    EXPECT_EQ(RenyiExactCdf(1, 10, 0.5), 1);
    EXPECT_EQ(RenyiExactCdf(7, 10, 0.5), 1);
    EXPECT_EQ(RenyiExactSides(1, 10, 0.5).upper, 0);
    EXPECT_NEAR(RenyiExactCdf(std::nextafter(1.0, 0.0), 10, 0.5), 1 - std::ldexp(1.0, -10), 1e-14);
    EXPECT_EQ(RenyiExactCdf(0, 10, 0.5), 0);
    EXPECT_EQ(RenyiExactCdf(-0.1, 10, 0.5), 0);
    EXPECT_TRUE(std::isnan(RenyiExactCdf(NAN, 10, 0.5)));
    // Right-continuous at the jumps inside: at M = ((1 + x) a - x) n = 5
    // (x = 0.5, a = 0.75, n = 8) the crossing at level 5 is not counted
    // (fractions: 0.66165168109853678 there, 0.56936652484853678 just below).
    EXPECT_NEAR(RenyiExactCdf(0.5, 8, 0.75), 0.66165168109853678, 1e-14);
    EXPECT_NEAR(RenyiExactCdf(0.5 - 1e-12, 8, 0.75), 0.56936652484853678, 1e-11);
    // n = 0.7 is no sample size: the default 10 stands.
    EXPECT_EQ(DReni1(0.5, 0, 0.7, 0).GetParameter(1), 10);
    EXPECT_EQ(DReni1(0.5, 0, 1, 0).GetParameter(1), 1);
}

TEST(RenyiExactLaw, AgreesWithSimulatedSamples)
{
    // 200000 uniform samples of each size (std::mt19937_64); the empirical
    // law of R must lie within 5 standard errors of the exact one.
    std::mt19937_64 generator(20261217);
    std::uniform_real_distribution<double> uniform(0.0, 1.0);
    // The points keep clear of the jumps at (a - k/n) / (1 - a), multiples of
    // 0.2 for n = 10 and of 0.02 for n = 100.
    const double a = 0.5;
    struct Size {
        int n;
        double points[6];
    };
    const Size sizes[] = {{10, {0.03, 0.07, 0.13, 0.27, 0.45, 0.55}},
                          {100, {0.005, 0.013, 0.025, 0.047, 0.083, 0.11}}};
    for (const Size& size : sizes) {
        const int n = size.n;
        const int samples = 200000;
        std::vector<double> u(n);
        int below[6] = {};
        for (int s = 0; s < samples; ++s) {
            for (double& v : u)
                v = uniform(generator);
            std::sort(u.begin(), u.end());
            // The supremum is reached just before a value or at the end a.
            double R = 0;
            int k = 0;
            for (; k < n && u[k] <= a; ++k)
                R = std::max(R, (u[k] - static_cast<double>(k) / n) / (1 - u[k]));
            R = std::max(R, (a - static_cast<double>(k) / n) / (1 - a));
            for (int i = 0; i < 6; ++i)
                below[i] += R <= size.points[i];
        }
        for (int i = 0; i < 6; ++i) {
            const double x = size.points[i];
            const double F = RenyiExactCdf(x, n, a);
            const double frequency = static_cast<double>(below[i]) / samples;
            EXPECT_NEAR(frequency, F, 5 * std::sqrt(F * (1 - F) / samples)) << n << " at " << x;
        }
    }
}

TEST(RenyiExactLaw, LargeSamplesTakeTheLimitLaw)
{
    // Beyond n = 100000 the law is 2 Phi(x sqrt(n (1 - a) / a)) - 1 (R's
    // 2 * pnorm(x * sqrt(n), sd = sqrt(a / (1 - a))) - 1); a Cdf costs no
    // loop over n.
    const auto start = std::chrono::steady_clock::now();
    const DReni1 law(0.5, 0, 1e9, 0);
    const double x = 3e-5;
    EXPECT_NEAR(law.Cdf(x), std::erf(x * std::sqrt(1e9 / 2)), 1e-15);
    EXPECT_NEAR(law.Survival(0.0002), std::erfc(0.0002 * std::sqrt(1e9 / 2)), 1e-300);
    EXPECT_LT(std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count(), 0.05);
    // At the largest exact size a Cdf stays within milliseconds.
    const auto exact = std::chrono::steady_clock::now();
    const double F = RenyiExactCdf(0.003, 100000, 0.5);
    EXPECT_GT(F, 0.6);
    EXPECT_LT(F, 0.7);
    EXPECT_LT(std::chrono::duration<double>(std::chrono::steady_clock::now() - exact).count(), 0.1);
}

TEST(BinomialCoefficient64, ExactWhileItFits)
{
    EXPECT_EQ(BinomialCoefficient64(30, 60), 118264581564861424ULL);
    EXPECT_EQ(BinomialCoefficient64(33, 67), 14226520737620288370ULL); // the largest of row 67
    EXPECT_FALSE(BinomialCoefficient64(34, 68).has_value());           // 28453041475240576740
    EXPECT_EQ(BinomialCoefficient64(0, 12), 12ULL);                    // r < 1 answers n
    EXPECT_EQ(BinomialCoefficient64(1, 12), 12ULL);
    EXPECT_EQ(BinomialCoefficient64(13, 12), 0ULL);
}

TEST(KuiperLaw, AgainstSeriesAndLiterature)
{
    // mpmath (30 digits): V(x) = 1 - 2 nsum((4k²x² - 1) exp(-2k²x²)) and
    // mp.diff(V, x).
    struct Row {
        double x, F, f;
    };
    const Row rows[] = {
        {0.5, 5.2948078813444318e-7, 3.8629242606105042e-5}, {0.8, 0.021648925004349134, 0.336133573679749},
        {1.0, 0.17792335564307068, 1.2222709056311017},      {1.2, 0.46515936470648584, 1.4949878104335294},
        {2.5, 0.99982112064774022, 0.0016397273957146167},   {3.0, 0.99999893390141787, 1.2062143957812402e-5},
    };
    const DKuiper law;
    for (const Row& r : rows) {
        EXPECT_NEAR(law.Cdf(r.x), r.F, 1e-7) << r.x;
        EXPECT_NEAR(law.Density(r.x), r.f, 1e-6) << r.x;
    }
    // Literature percentage points (Stephens), to their three decimals: 10%,
    // 5%, 1%.
    EXPECT_NEAR(law.Cdf(1.620), 0.90, 3e-4);
    EXPECT_NEAR(law.Cdf(1.747), 0.95, 3e-4);
    EXPECT_NEAR(law.Cdf(2.001), 0.99, 3e-4);
    EXPECT_EQ(law.Cdf(0.39), 0);
    EXPECT_EQ(law.Cdf(4.1), 1);
    EXPECT_EQ(law.Density(5), 0);
}

TEST(WatsonLaw, BothTailsAgainstMpmath)
{
    // mpmath at 40 digits: F by the dual series sqrt(2/(pi x)) nsum(exp(-(2j+1)^2/(8x))),
    // 1 - F by 2 nsum((-1)^(k-1) exp(-2k^2 pi^2 x)), f by mp.diff of F (the
    // two series agree to 1e-40 at 0.3). Each side holds 1e-13 relative.
    struct Row {
        double x, F, S, f;
    };
    const Row rows[] = {
        {0.005, 1.5670866531017336e-10, 0.99999999984329135, 7.6787246001984941e-07},
        {0.01, 2.9734390294685954e-05, 0.99997026560970537, 0.035681268353623147},
        {0.02, 0.010891421151763548, 0.98910857884823644, 3.1312835811320201},
        {0.05, 0.29289965184224093, 0.70710034815775913, 11.715986315174108},
        {0.1, 0.7229223898085273, 0.2770776101914727, 5.4251998371577059},
        {0.1869, 0.95001971003386354, 0.049980289966136439, 0.98652518588752725},
        {0.25, 0.98561623863892323, 0.014383761361076748, 0.28392375201859477},
        {0.5, 0.99989655362759244, 0.0001034463724076103, 0.0020419495447809113},
        {1.5, 0.99999999999972322, 2.767488378223117e-13, 5.4628030955349056e-12},
    };
    const DWatson law;
    for (const Row& r : rows) {
        EXPECT_NEAR(law.Cdf(r.x), r.F, 1e-13 * r.F) << r.x;
        EXPECT_NEAR(law.Survival(r.x), r.S, 1e-13 * r.S) << r.x;
        EXPECT_NEAR(law.Density(r.x), r.f, 1e-13 * r.f) << r.x;
    }
    EXPECT_NEAR(law.Survival(2), 1.4314331670372083e-17, 1e-13 * 1.4314331670372083e-17);
    EXPECT_EQ(law.Cdf(0), 0);
    EXPECT_EQ(law.Cdf(1.6), 1);
    EXPECT_EQ(law.Density(0), 0);
    EXPECT_EQ(law.Density(1.6), 0);
}

TEST(StatisticLaws, NamesParametersAndClones)
{
    struct Row {
        std::unique_ptr<Distribution> law;
        const char* code;
        const char* shortName;
        const char* fullName;
        int parameters;
    };
    Row rows[] = {
        {std::make_unique<D99>(), "D99", "Колм", "Колмогорова", 0},
        {std::make_unique<DKolm_cens>(), "Empty", "Колмогорова для ценз. выборок", "Колмогорова для ценз. выборок", 1},
        {std::make_unique<Da1>(), "Empty", "a1", "a1", 0},
        {std::make_unique<Da2>(), "Empty", "a2", "a2", 0},
        {std::make_unique<DReni>(), "Empty", "Реньи", "Реньи", 0},
        {std::make_unique<DReni1>(), "Empty", "Реньи точное", "Реньи точное", 2},
        {std::make_unique<DKuiper>(), "Empty", "Куп", "Купера", 0},
        {std::make_unique<DWatson>(), "Empty", "Ватс", "Ватсона", 0},
    };
    for (const Row& r : rows) {
        const Distribution& law = *r.law;
        EXPECT_STREQ(law.GetCode(), r.code);
        EXPECT_EQ(law.GetName(1), r.shortName);
        EXPECT_EQ(law.GetName(0), r.fullName);
        EXPECT_EQ(law.GetDomainKind(), kPositiveHalfLine);
        EXPECT_EQ(law.GetLowerBound(), 0);
        EXPECT_EQ(law.GetParameterCount(), r.parameters);
        const std::unique_ptr<Distribution> copy(law.Clone());
        ASSERT_NE(copy, nullptr);
        EXPECT_STREQ(copy->GetCode(), r.code);
        EXPECT_EQ(copy->GetDescription(0), law.GetDescription(0));
        EXPECT_EQ(copy->Cdf(1.1), law.Cdf(1.1)) << r.fullName;
    }

    // Invalid values give way to the defaults at construction; flags stay.
    const DKolm_cens censored(1.2, 1);
    EXPECT_EQ(censored.GetParameter(0), 0.5);
    EXPECT_EQ(censored.GetEstimated(7), 1); // one parameter, whatever the index
    EXPECT_EQ(censored.GetParameterKind(0), kShapeKind);
    EXPECT_EQ(censored.GetParameterUpperBound(0), 1);
    EXPECT_EQ(censored.GetDescription(0), "Колмогорова для ценз. выборок (0.5000)");

    DReni1 renyi(1.5, 1, -3, 0);
    EXPECT_EQ(renyi.GetParameter(0), 0.5);
    EXPECT_EQ(renyi.GetParameter(1), 10);
    EXPECT_EQ(renyi.GetEstimated(0), 1);
    EXPECT_EQ(renyi.GetDescription(0), "Реньи точное (0.5000,10.0000)");
    renyi.SetParameter(0, 0.05);
    EXPECT_EQ(renyi.GetDescription(1), "Реньи точное (0.0500,10.0000)");
    renyi.SetParameter(2, 9);
    renyi.SetEstimated(2, 1);
    EXPECT_EQ(renyi.GetParameter(2), 0);
    EXPECT_EQ(renyi.GetEstimated(2), 0);
    EXPECT_EQ(renyi.ParameterValid(2), 0);
    // SetParameter stores unchecked; the caller asks AreParametersValid.
    renyi.SetParameter(0, 2);
    EXPECT_EQ(renyi.AreParametersValid(), 0);
}

TEST(StatisticLaws, SameValuesOnSeveralThreads)
{
    // No hidden state: the integrals of a2 and the Bessel series of a1 give
    // on four threads at once what they give alone.
    const double points[] = {0.3, 0.9, 1.7, 2.4924, 5.0};
    std::vector<double> alone;
    for (double s : points) {
        alone.push_back(AndersonDarlingLimitCdf(s));
        alone.push_back(CramerMisesLimitCdf(s / 5));
    }
    std::vector<std::vector<double>> results(4);
    std::vector<std::thread> threads;
    for (auto& result : results)
        threads.emplace_back([&points, &result] {
            for (int round = 0; round < 5; ++round) {
                result.clear();
                for (double s : points) {
                    result.push_back(AndersonDarlingLimitCdf(s));
                    result.push_back(CramerMisesLimitCdf(s / 5));
                }
            }
        });
    for (auto& thread : threads)
        thread.join();
    for (const auto& result : results)
        EXPECT_EQ(result, alone);
}
