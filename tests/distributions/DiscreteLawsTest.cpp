// The laws of counts D51 to D55 against scipy, their edges, and their draws.

#include "core/Rng.h"
#include "core/SmallNumerics.h"
#include "distributions/D51Geometric.h"
#include "distributions/D52Binomial.h"
#include "distributions/D53Logarithmic.h"
#include "distributions/D54Poisson.h"
#include "distributions/D55NegativeBinomial.h"
#include "distributions/LawText.h"

#include <gtest/gtest.h>

#include <ctime>
#include <cmath>
#include <functional>
#include <memory>
#include <vector>

namespace {

using LawMaker = std::function<DiscreteLaw*()>;

struct Point {
    double x;
    double probability;
    double cdf;
};

struct Table {
    const char* name;
    LawMaker make;
    double tolerance; // relative
    std::vector<Point> points;
};

void ExpectRelative(double got, double want, double tolerance, const std::string& what)
{
    EXPECT_LE(std::fabs(got - want), tolerance * std::fabs(want) + 1e-300) << what << ": " << got << " against "
                                                                            << want;
}

double ThreadSeconds()
{
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) + 1e-9 * static_cast<double>(now.tv_nsec);
}

// /usr/bin/python3, scipy.stats: pmf and cdf of the frozen law named in each
// table.
TEST(DiscreteLaws, AgreeWithScipy)
{
    const std::vector<Table> tables = {
        {"geom(0.3, loc=-1)", [] { return new D51(0.3, 0); }, 1e-13,
         {{0, 0.3, 0.3}, {1, 0.21, 0.51}, {5, 0.05042099999999998, 0.882351},
          {40, 1.9100417282727034e-07, 0.9999995543235968}}},
        {"binom(100, 0.3)", [] { return new D52(0.3, 0); }, 1e-11,
         {{0, 3.2344765096247375e-16, 3.2344765096247705e-16},
          {30, 0.08678386475342813, 0.5491236007687914},
          {50, 1.302622713144528e-05, 0.9999909653138043},
          {99, 1.202547548374693e-50, 1.0},
          {100, 5.153775207320094e-53, 1.0}}},
        {"logser(0.7, loc=-1)", [] { return new D53(0.7, 0); }, 1e-13,
         {{0, 0.5814084815577761, 0.5814084815577761}, {1, 0.20349296854522164, 0.7849014501029978},
          {5, 0.016286220582569236, 0.9739260685846541}, {20, 2.2091381137213454e-05, 0.9999550202313413}}},
        {"logser(0.99, loc=-1)", [] { return new D53(0.99, 0); }, 1e-12,
         {{0, 0.21497576854210967, 0.21497576854210967}, {50, 0.0025502283187359034, 0.8829645731203506},
          {500, 2.8193505823073422e-06, 0.9997621487284368}}},
        {"poisson(2)", [] { return new D54(2, 0); }, 1e-13,
         {{0, 0.13533528323661267, 0.1353352832366127}, {1, 0.2706705664732254, 0.40600584970983794},
          {5, 0.03608940886309672, 0.9834363915193856}}},
        // Γ(x + 1) alone would overflow here.
        {"poisson(800)", [] { return new D54(800, 0); }, 1e-10,
         {{750, 0.0029522272473550496, 0.03897867395138005},
          {800, 0.014103270421591058, 0.5094016579999424},
          {900, 3.280398361733055e-05, 0.9997568905427099}}},
        {"nbinom(2.5, 0.4)", [] { return new D55(0.4, 0, 2.5, 0); }, 1e-12,
         {{0, 0.10119288512538818, 0.10119288512538815}, {3, 0.1434409146652377, 0.5558019215511945},
          {10, 0.0173574928900147, 0.9645608619098024}}},
        {"nbinom(300, 0.5)", [] { return new D55(0.5, 0, 300, 0); }, 1e-10,
         {{250, 0.0019130343445880546, 0.018289372774551334}, {300, 0.01627996566748985, 0.5162799656674895}}},
    };
    for (const Table& t : tables) {
        std::unique_ptr<DiscreteLaw> law(t.make());
        for (const Point& p : t.points) {
            const std::string at = std::string(t.name) + " at " + std::to_string(p.x);
            ExpectRelative(law->Density(p.x), p.probability, t.tolerance, "Density, " + at);
            ExpectRelative(law->Cdf(p.x), p.cdf, t.tolerance, "Cdf, " + at);
        }
    }
}

// Between the counts the distribution functions follow their formulas at
// real x.
TEST(DiscreteLaws, DistributionFunctionsBetweenCounts)
{
    // 1 - 0.7^3.5
    EXPECT_NEAR(D51(0.3, 0).Cdf(2.5), 0.7130256108988122, 1e-15);
    // scipy.special.gammaincc(3.5, 2.0)
    EXPECT_NEAR(D54(2, 0).Cdf(2.5), 0.779777408475716, 1e-13);
    // scipy.special.betainc(2.5, 3.5, 0.4)
    EXPECT_NEAR(D55(0.4, 0, 2.5, 0).Cdf(2.5), 0.4869041915261175, 1e-13);
    // mpmath at 30 digits: 1 + quad(t^(x+1)/(1-t), [0, θ]) / log(1-θ)
    EXPECT_NEAR(D53(0.9, 0).Cdf(2.5), 0.71104400066539760814, 1e-13);
    EXPECT_NEAR(D53(0.999, 0).Cdf(7.25), 0.39644966696922141283, 1e-12);
    // The binomial law truncates: the value at 0.9 is the value at 0.
    const D52 binomial(0.3, 0);
    EXPECT_EQ(binomial.Cdf(0.9), binomial.Cdf(0));
}

TEST(DiscreteLaws, Edges)
{
    // The geometric law counts the mass at k, like its siblings.
    const D51 geometric(0.5, 0);
    EXPECT_DOUBLE_EQ(geometric.Cdf(0), 0.5);
    EXPECT_DOUBLE_EQ(geometric.Cdf(1), 0.75);
    EXPECT_DOUBLE_EQ(geometric.Density(0) + geometric.Density(1), 0.75);

    // The binomial law ends at 100 trials.
    const D52 binomial(0.3, 0);
    EXPECT_NEAR(binomial.Density(0), std::pow(0.7, 100), 1e-27);
    EXPECT_EQ(binomial.Cdf(100), 1.0);
    EXPECT_EQ(binomial.Cdf(250), 1.0);
    EXPECT_EQ(binomial.Density(101), 0.0);
    EXPECT_EQ(binomial.ProbabilityRatio(100), 0.0);

    const D54 poisson(2, 0);
    EXPECT_NEAR(poisson.Cdf(0), std::exp(-2.0), 1e-16);
    EXPECT_NEAR(poisson.Cdf(1), 3 * std::exp(-2.0), 1e-15);
    const D53 logarithmic(0.7, 0);
    EXPECT_NEAR(logarithmic.Density(0), -0.7 / std::log(0.3), 1e-15);

    // Nothing below 0.
    const std::vector<std::shared_ptr<DiscreteLaw>> laws = {
        std::make_shared<D51>(0.3, 0), std::make_shared<D52>(0.3, 0), std::make_shared<D53>(0.7, 0),
        std::make_shared<D54>(2, 0), std::make_shared<D55>(0.4, 0, 2.5, 0)};
    for (const auto& law : laws) {
        for (double x : {-0.5, -3.0}) {
            EXPECT_EQ(law->Cdf(x), 0.0) << law->GetCode();
            EXPECT_EQ(law->Density(x), 0.0) << law->GetCode();
            EXPECT_EQ(law->DensityDx(x), 0.0) << law->GetCode();
            EXPECT_EQ(law->DensityDx2(x), 0.0) << law->GetCode();
            EXPECT_EQ(law->ProbabilityRatio(x), 0.0) << law->GetCode();
        }
        EXPECT_EQ(law->GetLowerBound(), 0.0);
        EXPECT_EQ(law->GetUpperBound(), kInfiniteBound);
        EXPECT_EQ(law->GetType(), 0);
        EXPECT_EQ(law->GetDomainKind(), kRealLine);
    }
}

// The derivatives by x match central differences of the probability
// formula, and the ratio of consecutive probabilities matches the formula.
TEST(DiscreteLaws, DerivativesByXAndRatios)
{
    const std::vector<std::shared_ptr<DiscreteLaw>> laws = {
        std::make_shared<D51>(0.3, 0), std::make_shared<D52>(0.3, 0), std::make_shared<D53>(0.7, 0),
        std::make_shared<D54>(2, 0), std::make_shared<D55>(0.4, 0, 2.5, 0)};
    for (const auto& law : laws) {
        for (double x : {1.3, 4.0, 30.7}) {
            // Wider steps for the second difference, whose rounding grows as 1/h^2.
            const double h = 1e-4, h2 = 1e-3;
            const double f = law->Density(x);
            const double d1 = (law->Density(x + h) - law->Density(x - h)) / (2 * h);
            const double d2 = (law->Density(x + h2) - 2 * f + law->Density(x - h2)) / (h2 * h2);
            EXPECT_NEAR(law->DensityDx(x), d1, 1e-6 * std::fabs(d1) + 1e-300) << law->GetCode() << " at " << x;
            EXPECT_NEAR(law->DensityDx2(x), d2, 1e-4 * std::fabs(d2) + 1e-300) << law->GetCode() << " at " << x;
            EXPECT_NEAR(law->ProbabilityRatio(x), law->Density(x + 1) / f, 1e-12 * law->ProbabilityRatio(x))
                << law->GetCode() << " at " << x;
        }
    }
}

TEST(DiscreteLaws, ParametersTextAndClone)
{
    D55 law(0.5, 0, 3, 1);
    EXPECT_EQ(law.GetParameterCount(), 2);
    EXPECT_EQ(law.GetParameter(0), 0.5);
    EXPECT_EQ(law.GetParameter(5), 3.0); // any non-zero index is r
    law.SetParameter(7, -1);
    EXPECT_EQ(law.ParameterValid(1), 0);
    EXPECT_EQ(law.ParameterValid(0), 1);
    EXPECT_EQ(law.AreParametersValid(), 0);
    law.SetParameter(1, 3);
    EXPECT_EQ(law.GetText(), "D55(0.500000000000000000,3.000000000000000000?)");
    EXPECT_EQ(law.GetDescription(1), "Отриц_Бином(0.5000,3.0000)");
    EXPECT_EQ(law.GetParameterUpperBound(0), 1.0);
    EXPECT_EQ(law.GetParameterUpperBound(1), kInfiniteBound);

    D54 poisson(3, 1);
    poisson.SetCode("MyPoisson");
    EXPECT_EQ(poisson.GetParameter(4), 3.0); // one parameter: the index is ignored
    std::unique_ptr<Distribution> copy(poisson.Clone());
    EXPECT_EQ(copy->GetText(), "D54(3.000000000000000000?)");
    EXPECT_EQ(copy->GetName(0), "Пуассона");
    EXPECT_EQ(copy->GetParameterKind(0), kShapeKind);

    const std::vector<std::shared_ptr<Distribution>> laws = {
        std::make_shared<D51>(0.3, 0), std::make_shared<D52>(0.3, 0), std::make_shared<D53>(1.5, 0),
        std::make_shared<D54>(0, 0)};
    EXPECT_EQ(laws[0]->GetDescription(1), "Геом(0.3000)");
    EXPECT_EQ(laws[1]->GetName(0), "Биномиальное");
    EXPECT_EQ(laws[2]->AreParametersValid(), 0);
    EXPECT_EQ(laws[3]->AreParametersValid(), 0);
}

// The smallest k with F(k) >= u, by the distribution function alone.
double InvertByCdf(const Distribution& law, double u)
{
    double k = 0;
    while (law.Cdf(k) < u && k < 1e6)
        ++k;
    return k;
}

TEST(DiscreteLawsRandom, InvertsTheLawsOwnDraws)
{
    const std::vector<std::shared_ptr<DiscreteLaw>> laws = {
        std::make_shared<D51>(0.3, 0), std::make_shared<D52>(0.3, 0), std::make_shared<D53>(0.9, 0),
        std::make_shared<D54>(6, 0), std::make_shared<D55>(0.4, 0, 2.5, 0)};
    for (const auto& law : laws) {
        law->GetRNG().SetSeed(12345);
        RNG_Uniform shadow;
        shadow.SetSeed(12345);
        for (int n = 0; n < 300; ++n) {
            const double value = law->Random();
            const double u = static_cast<double>(shadow.NextDouble());
            const double expected = InvertByCdf(*law, u);
            // A draw within rounding of a step may fall on either side.
            if (std::fabs(law->Cdf(expected) - u) > 1e-12 && std::fabs(law->Cdf(expected - 1) - u) > 1e-12) {
                ASSERT_EQ(value, expected) << law->GetCode() << ", draw " << n << ", u = " << u;
            }
        }
    }
}

TEST(DiscreteLawsRandom, ReproducibleAndApartFromTheSharedGenerator)
{
    D54 a(4, 0), b(4, 0);
    a.GetRNG().SetSeed(99);
    b.GetRNG().SetSeed(99);
    SeedRandom(7);
    const int first = RandomInt15();
    SeedRandom(7);
    for (int n = 0; n < 200; ++n)
        ASSERT_EQ(a.Random(), b.Random());
    EXPECT_EQ(RandomInt15(), first); // the process-wide generator was not drawn from

    D51 almostSure(1 - 1e-9, 0);
    almostSure.GetRNG().SetSeed(3);
    for (int n = 0; n < 100; ++n)
        ASSERT_EQ(almostSure.Random(), 0.0);
}

TEST(DiscreteLawsRandom, LogarithmicDrawsFromItsTable)
{
    // The inversion of each draw, whatever was drawn before it: a law that
    // has built its table deep into the tail draws what a fresh one draws.
    for (const double theta : {0.3, 0.9, 0.999, 0.99999}) {
        D53 fresh(theta, 0), warmed(theta, 0);
        warmed.GetRNG().SetSeed(1);
        for (int n = 0; n < 20000; ++n)
            warmed.Random();
        fresh.GetRNG().SetSeed(77);
        warmed.GetRNG().SetSeed(77);
        for (int n = 0; n < 2000; ++n)
            ASSERT_EQ(fresh.Random(), warmed.Random()) << theta << ", draw " << n;
    }
    // Against the distribution function (the laws' own draws, as above).
    D53 law(0.999, 0);
    law.GetRNG().SetSeed(4321);
    RNG_Uniform shadow;
    shadow.SetSeed(4321);
    for (int n = 0; n < 200; ++n) {
        const double value = law.Random();
        const double u = static_cast<double>(shadow.NextDouble());
        EXPECT_GE(law.Cdf(value), u - 1e-12) << n;
        if (value > 0) {
            EXPECT_LT(law.Cdf(value - 1), u + 1e-12) << n;
        }
    }
    // Well under a microsecond a draw once the table stands (about 0.05 us
    // measured). The thread's own processor time, so that a loaded machine
    // taking the processor away does not count.
    D53 quick(0.9999, 0);
    for (int n = 0; n < 100000; ++n)
        quick.Random();
    const double start = ThreadSeconds();
    double sum = 0;
    for (int n = 0; n < 100000; ++n)
        sum += quick.Random();
    const double seconds = ThreadSeconds() - start;
    EXPECT_LT(seconds / 100000, 1e-6);
    // mean theta / ((1 - theta) (-ln(1 - theta))) - 1 for the shifted law
    EXPECT_NEAR(sum / 100000, 0.9999 / (1e-4 * -std::log(1e-4)) - 1, 60);
    // The law text's default is a valid law.
    const std::unique_ptr<Distribution> byText(ParseDistribution("D53", nullptr));
    ASSERT_TRUE(byText);
    EXPECT_EQ(byText->AreParametersValid(), 1);
    EXPECT_GT(byText->Cdf(0), 0);
}

// Where the probability of 0 underflows, the recursion cannot start; the
// draw still ends, inside the law.
TEST(DiscreteLawsRandom, EndsWhereTheFirstProbabilityUnderflows)
{
    D54 poisson(1000, 0);
    poisson.GetRNG().SetSeed(5);
    double sum = 0;
    for (int n = 0; n < 400; ++n) {
        const double v = poisson.Random();
        ASSERT_EQ(v, std::floor(v));
        sum += v;
    }
    EXPECT_NEAR(sum / 400, 1000, 8); // five standard errors

    D52 binomial(1 - 1e-12, 0);
    binomial.GetRNG().SetSeed(5);
    for (int n = 0; n < 50; ++n) {
        const double v = binomial.Random();
        ASSERT_GE(v, 99.0);
        ASSERT_LE(v, 100.0);
    }
}

} // namespace
