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

#include <cmath>
#include <memory>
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
    EXPECT_EQ(RenyiLimitCdf(0.19), 0);
    EXPECT_EQ(RenyiLimitCdf(1e100), 1);
}

TEST(RenyiExactLaw, TermsAndCutOffs)
{
    const auto none = [](double x, int n) { return 1 - std::pow(1 / (1 + x), n); };
    // M = ((1 + x) a - x) n: 2 with x = 0 and a = 0.2, n = 10 adds no term.
    EXPECT_DOUBLE_EQ(RenyiExactCdf(0, 10, 0.2), none(0, 10));
    EXPECT_DOUBLE_EQ(RenyiExactCdf(0.25, 10, 0.36), none(0.25, 10)); // M = 2
    // M = 3 exactly and M = 2.5 both give K = 2: the term r = 1 alone.
    const auto firstTerm = [](double x, int n) {
        return n * x * std::pow((1 - 1.0 / n) / (1 + x), n - 1) / (1 + x);
    };
    EXPECT_DOUBLE_EQ(RenyiExactCdf(0.5, 10, 0.5), 0.94906615008416739); // mpmath, M = 2.5, K = 2
    EXPECT_DOUBLE_EQ(RenyiExactCdf(0.5, 10, 0.5), none(0.5, 10) - firstTerm(0.5, 10));
    EXPECT_DOUBLE_EQ(RenyiExactCdf(1, 6, 0.75), none(1, 6) - firstTerm(1, 6)); // M = 3
    EXPECT_EQ(RenyiExactCdf(-0.1, 10, 0.5), 0);
    // n = 0.7 truncates to 0: K is negative and the result is 0.
    EXPECT_EQ(DReni1(0.5, 0, 0.7, 0).Cdf(0.3), 0);
}

TEST(RenyiExactLaw, LargeSamplesAgainstExactArithmetic)
{
    // mpmath (40 digits) of the same finite sum with exact binomial
    // coefficients. From n = 68 on the coefficients leave 64 bits.
    struct Row {
        double x;
        int n;
        double a, want;
    };
    const Row rows[] = {
        {0.25, 40, 0.6, 0.83889586703982325},  {0.3, 60, 0.5, 0.9837248426369139},
        {0.2, 100, 0.5, 0.96282310297953847},  {0.1, 1000, 0.3, 0.99999935798004101},
        {0.05, 5000, 0.5, 0.99960368415745931},
    };
    for (const Row& r : rows) {
        EXPECT_NEAR(RenyiExactCdf(r.x, r.n, r.a), r.want, 1e-12) << r.n;
        EXPECT_NEAR(DReni1(r.a, 0, r.n, 0).Cdf(r.x), r.want, 1e-12) << r.n;
    }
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

TEST(WatsonLaw, AgainstKolmogorovLaw)
{
    // U² has the law of (K/pi)²: scipy.stats.kstwobign.cdf(pi sqrt(x));
    // densities mpmath mp.diff of 1 - 2 nsum((-1)^(k-1) exp(-2k²pi²x)).
    struct Row {
        double x, F, f;
    };
    const Row rows[] = {
        {0.02, 0.010891421151763558, 3.1312835811320202}, {0.05, 0.2928996518422409, 11.715986315174107},
        {0.1, 0.7229223898085273, 5.4251998371577052}, {0.1869, 0.9500197100338635, 0.98652518588752708},
        {0.25, 0.9856162386389232, 0.28392375201859474}, {0.5, 0.9998965536275924, 0.0020419495447809111},
    };
    const DWatson law;
    for (const Row& r : rows) {
        EXPECT_NEAR(law.Cdf(r.x), r.F, 1e-7) << r.x;
        EXPECT_NEAR(law.Density(r.x), r.f, 1e-6 * r.f + 1e-6) << r.x;
    }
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
