// Quantiles in closed form (or by a short Newton run where there is none)
// against independent values, against the base class's numeric inversion, and
// as the inverse behind every random value.

#include "core/NormalQuantile.h"
#include "core/Rng.h"
#include "distributions/D0Uniform.h"
#include "distributions/D1Exponential.h"
#include "distributions/D12Cauchy.h"
#include "distributions/D13Logistic.h"
#include "distributions/D15MinExtreme.h"
#include "distributions/D16MaxExtreme.h"
#include "distributions/D2HalfNormal.h"
#include "distributions/D30Sine.h"
#include "distributions/D31Quadratic.h"
#include "distributions/D3Rayleigh.h"
#include "distributions/D4Maxwell.h"
#include "distributions/D8Laplace.h"
#include "distributions/D9Normal.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>
#include <utility>
#include <vector>

namespace {

struct LawQuantiles {
    std::unique_ptr<Distribution> law;
    std::vector<std::pair<double, double>> points; // p, x
};

// The references solve F(x) = p in mpmath at 50 digits. scipy.stats' ppf of
// expon, norm, halfnorm, rayleigh, maxwell, laplace, cauchy, logistic,
// gumbel_l and gumbel_r agrees with them within 2e-14 except where scipy loses
// digits itself: halfnorm and cauchy at 1e-300, logistic next to 1/2.
std::vector<LawQuantiles> Table()
{
    std::vector<LawQuantiles> table;
    LawQuantiles rows[] = {
        // D1: mpmath.findroot on its distribution function at 50 digits
        {std::make_unique<D1>(),
         {
          {1e-300, 1.0e-300}, {1e-12, 1.0000000000005e-12}, {2.3283064365386963e-10, 2.3283064368097468e-10},
          {0.0001, 1.0000500033335834e-4}, {0.025, 0.025317807984289877}, {0.3, 0.35667494393873236},
          {0.5, 0.69314718055994531}, {0.5000000009313226, 0.69314718242259046}, {0.8, 1.6094379124341006},
          {0.975, 3.6888794541139354}, {0.9999999995343387, 21.487562597358305}, {0.999999999999999, 34.539575992340882},
         }},
        // D9: mpmath.findroot on its distribution function at 50 digits
        {std::make_unique<D9>(),
         {
          {1e-300, -37.047096299361199}, {1e-12, -7.0344838253011319}, {2.3283064365386963e-10, -6.2302601379890432},
          {0.0001, -3.7190164854556806}, {0.025, -1.9599639845400542}, {0.3, -0.52440051270804082},
          {0.5, 0.0}, {0.5000000009313226, 2.3344794983332981e-9}, {0.8, 0.84162123357291436},
          {0.975, 1.9599639845400539}, {0.9999999995343387, 6.1207562859719408}, {0.999999999999999, 7.9414444874159788},
         }},
        // D2: mpmath.findroot on its distribution function at 50 digits
        {std::make_unique<D2>(),
         {
          {1e-300, 1.2533141373155003e-300}, {1e-12, 1.2533141373155002e-12}, {2.3283064365386963e-10, 2.9180993729166227e-10},
          {0.0001, 1.2533141405966691e-4}, {0.025, 0.031337982021426587}, {0.3, 0.38532046640756761},
          {0.5, 0.67448975019608174}, {0.5000000009313226, 0.67448975166145499}, {0.8, 1.2815515655446006},
          {0.975, 2.241402727604945}, {0.9999999995343387, 6.2302601379890432}, {0.999999999999999, 8.0269570180338919},
         }},
        // D3: mpmath.findroot on its distribution function at 50 digits
        {std::make_unique<D3>(),
         {
          {1e-300, 1.4142135623730951e-150}, {1e-12, 1.4142135623734486e-6}, {2.3283064365386963e-10, 2.1579186438833818e-5},
          {0.0001, 0.014142489196273642}, {0.025, 0.2250235898046686}, {0.3, 0.84460043090059143},
          {0.5, 1.1774100225154747}, {0.5000000009313226, 1.1774100240974598}, {0.8, 1.7941225779941016},
          {0.975, 2.7162030314812387}, {0.9999999995343387, 6.5555415638005537}, {0.999999999999999, 8.3113868869570597},
         }},
        // D4: mpmath.findroot on its distribution function at 50 digits
        {std::make_unique<D4>(),
         {
          {1e-300, 1.5549880806696573e-100}, {1e-12, 1.5549880844295997e-4}, {2.3283064365386963e-10, 9.5662226291962406e-4},
          {0.0001, 0.072213795974370285}, {0.025, 0.46453770850588424}, {0.3, 1.1931689918177054},
          {0.5, 1.5381722544550523}, {0.5000000009313226, 1.5381722560653821}, {0.8, 2.1544437045528588},
          {0.975, 3.0575159205629896}, {0.9999999995343387, 6.8119517590640492}, {0.999999999999999, 8.5407340826845435},
         }},
        // D8: mpmath.findroot on its distribution function at 50 digits
        {std::make_unique<D8>(),
         {
          {1e-300, -690.08238071765376}, {1e-12, -26.937873935368603}, {2.3283064365386963e-10, -21.487562597358305},
          {0.0001, -8.5171931914162374}, {0.025, -2.9957322735539909}, {0.3, -0.51082562376599072},
          {0.5, 0.0}, {0.5000000009313226, 1.8626451509656805e-9}, {0.8, 0.91629073187415529},
          {0.975, 2.9957322735539901}, {0.9999999995343387, 20.794415416798359}, {0.999999999999999, 33.846428811780937},
         }},
        // D12: mpmath.findroot on its distribution function at 50 digits
        {std::make_unique<D12>(),
         {
          {1e-300, -3.1830988618379066e+299}, {1e-12, -3.1830988618379068e+11}, {2.3283064365386963e-10, -1.3671305511528632e+9},
          {0.0001, -3183.0987571181508}, {0.025, -12.706204736174704}, {0.3, -0.72654252800536094},
          {0.5, 0.0}, {0.5000000009313226, 2.9258361585343194e-9}, {0.8, 1.3763819204711739},
          {0.975, 12.706204736174693}, {0.9999999995343387, 6.8356527557643159e+8}, {0.999999999999999, 3.1856450773459215e+14},
         }},
        // D13: mpmath.findroot on its distribution function at 50 digits
        {std::make_unique<D13>(),
         {
          {1e-300, -690.77552789821371}, {1e-12, -27.631021115927548}, {2.3283064365386963e-10, -22.180709777685419},
          {0.0001, -9.2102403669758493}, {0.025, -3.6635616461296464}, {0.3, -0.84729786038720367},
          {0.5, 0.0}, {0.5000000009313226, 3.7252902984619141e-9}, {0.8, 1.3862943611198909},
          {0.975, 3.6635616461296455}, {0.9999999995343387, 21.487562596892643}, {0.999999999999999, 34.539575992340881},
         }},
        // D15: mpmath.findroot on its distribution function at 50 digits
        {std::make_unique<D15>(),
         {
          {1e-300, -690.77552789821371}, {1e-12, -27.631021115928048}, {2.3283064365386963e-10, -22.180709777801835},
          {0.0001, -9.2102903698927243}, {0.025, -3.6762472579541766}, {0.3, -1.0309304331587231},
          {0.5, -0.36651292058166433}, {0.5000000009313226, -0.36651291789443541}, {0.8, 0.47588499532711076},
          {0.975, 1.3053227409632365}, {0.9999999995343387, 3.0674742839034819}, {0.999999999999999, 3.5421057967989707},
         }},
        // D16: mpmath.findroot on its distribution function at 50 digits
        {std::make_unique<D16>(),
         {
          {1e-300, -6.5378149199041569}, {1e-12, -3.3189390950359561}, {2.3283064365386963e-10, -3.0992229822180622},
          {0.0001, -2.2203268063678464}, {0.025, -1.3053227409632367}, {0.3, -0.18562675886236567},
          {0.5, 0.36651292058166433}, {0.5000000009313226, 0.36651292326889325}, {0.8, 1.4999399867595158},
          {0.975, 3.6762472579541758}, {0.9999999995343387, 21.487562597125474}, {0.999999999999999, 34.539575992340882},
         }},
        // D30: mpmath.findroot on its distribution function at 50 digits (bisection)
        {std::make_unique<D30>(),
         {
          {1e-12, -1.5707943267948966}, {2.3283064365386963e-10, -1.5707658092167704}, {0.025, -1.2532358975033752},
          {0.3, -0.41151684606748804}, {0.5000000009313226, 1.862645149230957e-9}, {0.8, 0.6435011087932845},
          {0.9999999995343387, 1.5707531684220181},
         }},
        // D31: mpmath.findroot on its distribution function at 50 digits (bisection)
        {std::make_unique<D31>(),
         {
          {1e-12, -2.2360653955103953}, {2.3283064365386963e-10, -2.2360285793601461}, {0.025, -1.8143485798825276},
          {0.3, -0.61153109067072293}, {0.5000000009313226, 2.77666744776044e-9}, {0.8, 0.95193561521892326},
          {0.9999999995343387, 2.2360122600486},
         }},
    };
    for (auto& row : rows)
        table.push_back(std::move(row));
    table.push_back({std::make_unique<D0>(), {{1e-300, 1e-300}, {0.3, 0.3}, {0.999999999999999, 0.999999999999999}}});
    return table;
}

std::vector<std::unique_ptr<Distribution>> EveryLaw()
{
    std::vector<std::unique_ptr<Distribution>> laws;
    for (auto& row : Table())
        laws.push_back(std::move(row.law));
    return laws;
}

} // namespace

TEST(DirectQuantile, AgainstMpmath)
{
    for (const auto& row : Table()) {
        for (const auto& [p, x] : row.points) {
            const double got = row.law->Quantile(p);
            EXPECT_LE(std::fabs(got - x), 4e-15 * std::fabs(x)) << row.law->GetCode() << " p " << p << ": " << got
                                                                 << " against " << x;
        }
    }
}

TEST(DirectQuantile, AgreesWithNumericInversion)
{
    for (const auto& law : EveryLaw()) {
        for (double p : {1e-6, 0.01, 0.2, 0.5, 0.7, 0.99, 0.999999}) {
            const double x = law->Quantile(p);
            const double numeric = law->Distribution::Quantile(p);
            EXPECT_LT(std::fabs(law->CheckedCdf(x) - p), 1e-14) << law->GetCode() << " p " << p;
            EXPECT_NEAR(x, numeric, 2e-10 / law->Density(x) + 1e-12) << law->GetCode() << " p " << p;
        }
    }
}

TEST(DirectQuantile, EndsAndMonotonicity)
{
    const double nan = std::numeric_limits<double>::quiet_NaN();
    for (const auto& law : EveryLaw()) {
        const char* code = law->GetCode();
        EXPECT_EQ(law->Quantile(0), law->GetLowerBound()) << code;
        EXPECT_EQ(law->Quantile(-1), law->GetLowerBound()) << code;
        EXPECT_EQ(law->Quantile(nan), law->GetLowerBound()) << code;
        EXPECT_EQ(law->Quantile(1), law->GetUpperBound()) << code;
        EXPECT_EQ(law->Quantile(2), law->GetUpperBound()) << code;
        // Never the infinity marker inside (0, 1), even at the generator's
        // smallest and largest draws.
        EXPECT_GT(law->Quantile(std::ldexp(1.0, -32)), -1e100) << code;
        EXPECT_LT(law->Quantile(1 - std::ldexp(1.0, -31)), 1e100) << code;

        // Strictly increasing over a fine grid; across every point where a
        // formula changes branch, no step back beyond rounding.
        double last = law->Quantile(1.0 / 8192);
        for (int k = 2; k < 8192; ++k) {
            const double x = law->Quantile(k / 8192.0);
            ASSERT_LT(last, x) << code << " at " << k << "/8192";
            last = x;
        }
        for (double p : {0.075, 0.25, 0.5, 0.75, 0.925}) {
            const double below = law->Quantile(std::nextafter(p, 0.0));
            const double at = law->Quantile(p);
            const double above = law->Quantile(std::nextafter(p, 1.0));
            const double ulps = 4e-16 * std::fabs(at) + 1e-300;
            EXPECT_LE(below, at + ulps) << code << " at " << p;
            EXPECT_LE(at, above + ulps) << code << " at " << p;
        }
    }
}

TEST(DirectQuantile, EachRandomValueInvertsExactlyOneDraw)
{
    for (const auto& law : EveryLaw()) {
        RNG_Uniform twin;
        law->GetRNG().SetSeed(2024);
        twin.SetSeed(2024);
        for (int i = 0; i < 100; ++i) {
            const double u = static_cast<double>(twin.NextDouble());
            ASSERT_EQ(law->Random(), law->Quantile(u)) << law->GetCode() << " draw " << i;
        }
        EXPECT_EQ(law->GetRNG().NextInt(), twin.NextInt()) << law->GetCode();
    }
}

TEST(DirectQuantile, RandomValuesAreTheDrawsOfRandomInOrder)
{
    // 300 values span the blocks some laws draw in.
    for (const auto& law : EveryLaw()) {
        std::unique_ptr<Distribution> twin(law->Clone());
        law->GetRNG().SetSeed(2025);
        twin->GetRNG().SetSeed(2025);
        std::vector<double> values(300);
        law->RandomValues(values.data(), values.size());
        for (std::size_t i = 0; i < values.size(); ++i)
            ASSERT_EQ(values[i], twin->Random()) << law->GetCode() << " draw " << i;
        EXPECT_EQ(law->GetRNG().NextInt(), twin->GetRNG().NextInt()) << law->GetCode();
    }
}

TEST(DirectQuantile, NormalQuantilesAreNormalQuantileToTheBit)
{
    // Every region and both borders of the central one, the ends, a NaN,
    // and an odd count so that the last value goes alone.
    const double p[] = {0.5,   0.075,  std::nextafter(0.075, 0.0), std::nextafter(0.075, 1.0), 0.925,
                        0.0751, 0.0749, 1e-300, 1e-20,  0.3,    0.999999, 4.656612873077392578125e-10,
                        1.0 / 4294967296.0, 0.0, 1.0, 0.25, 0.9999999999999999};
    const std::size_t n = std::size(p);
    std::vector<double> q(n + 1), r(n + 1), out(n + 1);
    for (std::size_t i = 0; i < n; ++i) {
        q[i] = p[i] - 0.5;
        r[i] = p[i] < 0.5 ? p[i] : 1 - p[i];
    }
    q[n] = std::numeric_limits<double>::quiet_NaN();
    r[n] = q[n];
    NormalQuantiles(q.data(), r.data(), out.data(), n + 1);
    for (std::size_t i = 0; i < n; ++i)
        EXPECT_EQ(out[i], NormalQuantile(q[i], r[i])) << p[i];
    EXPECT_TRUE(std::isnan(out[n]));
    // 10^5 uniform draws, as the normal law draws them.
    RNG_Uniform g;
    g.SetSeed(77);
    const std::size_t m = 100001;
    q.resize(m);
    r.resize(m);
    out.resize(m);
    for (std::size_t i = 0; i < m; ++i) {
        const double u = static_cast<double>(g.NextDouble());
        q[i] = u - 0.5;
        r[i] = u < 0.5 ? u : 1 - u;
    }
    NormalQuantiles(q.data(), r.data(), out.data(), m);
    for (std::size_t i = 0; i < m; ++i)
        ASSERT_EQ(out[i], NormalQuantile(q[i], r[i])) << i;
}

TEST(DirectQuantile, NormalQuantileAgainstMpmath)
{
    // mpmath.findroot on log ncdf at 50 digits; the points straddle the
    // three regions of the approximation.
    const std::pair<double, double> cases[] = {
        {1e-310, -37.663060331949524},
        {1e-20, -9.2623400897984076},
        {0.001, -3.0902323061678135},
        {0.0749, -1.4402382675279637},
        {0.0751, -1.43882539275254},
        {0.4, -0.25334710313579974},
        {0.9, 1.2815515655446006},
        {0.9999999999999999, 8.2095361516013869},
    };
    for (const auto& [p, x] : cases)
        EXPECT_LE(std::fabs(NormalQuantile(p) - x), 4e-16 * std::fabs(x)) << p;
    EXPECT_EQ(NormalQuantile(0.5), 0);
    EXPECT_EQ(NormalQuantile(0), -std::numeric_limits<double>::infinity());
    EXPECT_EQ(NormalQuantile(1), std::numeric_limits<double>::infinity());
    EXPECT_TRUE(std::isnan(NormalQuantile(-0.1)));
    EXPECT_TRUE(std::isnan(NormalQuantile(std::numeric_limits<double>::quiet_NaN())));
    // The two-argument form keeps the tail of (1 + p) / 2 that the rounded sum
    // would lose: p = 1e-20 above the centre.
    EXPECT_NEAR(NormalQuantile(0.5e-20, 0.5 - 0.5e-20), 1.2533141373155002e-20, 1e-35);
}
