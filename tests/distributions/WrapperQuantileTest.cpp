// The wrappers' quantiles and draws go through the inner law's quantile: the
// same points as the numeric inversion of their own distribution function,
// and one draw of the wrapper's generator per value.

#include "core/Rng.h"
#include "distributions/D1Exponential.h"
#include "distributions/D14Weibull.h"
#include "distributions/D16MaxExtreme.h"
#include "distributions/D19Gamma.h"
#include "distributions/D54Poisson.h"
#include "distributions/D9Normal.h"
#include "distributions/DLeft.h"
#include "distributions/DLg.h"
#include "distributions/DLn.h"
#include "distributions/DReflection.h"
#include "distributions/DRight.h"
#include "distributions/DScale.h"
#include "distributions/DShift.h"
#include "distributions/Normal.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <vector>

namespace {

Distribution* ShiftScale(Distribution* standard, double m, double s)
{
    return new DShift(new DScale(standard, s, 1), m, 1);
}

// Continuous wrappers over laws with a closed-form quantile (normal,
// exponential, maximum extreme value) and without one (Weibull, gamma: the
// inner law's own inversion), nested as composite hypotheses nest them.
std::vector<std::unique_ptr<Distribution>> ContinuousLaws()
{
    std::vector<std::unique_ptr<Distribution>> laws;
    laws.emplace_back(new Normal(3, 1, 2, 1));
    laws.emplace_back(ShiftScale(new D9(), -50, 1e3));
    laws.emplace_back(new DScale(new D1(), 2.5, 1));
    laws.emplace_back(ShiftScale(new D14(1.7, 1), 1, 2.5));
    laws.emplace_back(new DScale(new D19(2.5, 1), 1.5, 1));
    laws.emplace_back(new DReflection(new D1()));
    laws.emplace_back(new DReflection(ShiftScale(new D16(), 1, 2)));
    laws.emplace_back(new DLn(ShiftScale(new D9(), 0.5, 0.8)));
    laws.emplace_back(new DLg(ShiftScale(new D9(), -0.2, 0.3)));
    laws.emplace_back(new DLeft(new D9(), -0.5, 0));
    laws.emplace_back(new DRight(ShiftScale(new D9(), 1, 2), 1.2, 0));
    laws.emplace_back(new DLeft(new DScale(new D1(), 2, 1), 1, 0));
    // Too little mass kept for the inner quantile: the numeric inversion.
    laws.emplace_back(new DLeft(new D9(), 2.5, 0));
    laws.emplace_back(new DRight(new D9(), -2.5, 0));
    return laws;
}

} // namespace

TEST(WrapperQuantile, AgreesWithNumericInversion)
{
    for (const auto& law : ContinuousLaws()) {
        const std::string text = law->GetText();
        for (double p : {2.3283064365386963e-10, 1e-6, 0.01, 0.2, 0.5, 0.7, 0.99, 0.999999, 0.9999999995343387}) {
            const double x = law->Quantile(p);
            const double numeric = law->Distribution::Quantile(p);
            // The numeric inversion's own tolerance, 1e-10 of the nearer
            // tail, and the resolution of F (near 1, and of a truncated law,
            // whose F divides G's rounding by the mass kept).
            const double tolerance = 1.1e-10 * std::fmin(p, 1 - p) + 2e-14;
            EXPECT_LE(std::fabs(law->CheckedCdf(x) - p), tolerance) << text << " p " << p;
            EXPECT_NEAR(x, numeric, 2 * tolerance / law->Density(x) + 1e-12 * std::fabs(x)) << text << " p " << p;
        }
    }
}

TEST(WrapperQuantile, EndsAreTheBounds)
{
    for (const auto& law : ContinuousLaws()) {
        const std::string text = law->GetText();
        EXPECT_EQ(law->Quantile(0), law->GetLowerBound()) << text;
        EXPECT_EQ(law->Quantile(-1), law->GetLowerBound()) << text;
        EXPECT_EQ(law->Quantile(1), law->GetUpperBound()) << text;
        const double low = law->Quantile(std::ldexp(1.0, -32));
        const double high = law->Quantile(1 - std::ldexp(1.0, -31));
        EXPECT_GE(low, law->GetLowerBound()) << text;
        EXPECT_LE(high, law->GetUpperBound()) << text;
        EXPECT_LT(low, high) << text;
    }
}

TEST(WrapperQuantile, EachRandomValueInvertsOneDrawOfTheWrapper)
{
    for (const auto& law : ContinuousLaws()) {
        RNG_Uniform twin;
        law->GetRNG().SetSeed(2024);
        twin.SetSeed(2024);
        for (int i = 0; i < 100; ++i) {
            const double u = static_cast<double>(twin.NextDouble());
            ASSERT_EQ(law->Random(), law->Quantile(u)) << law->GetText() << " draw " << i;
        }
        EXPECT_EQ(law->GetRNG().NextInt(), twin.NextInt()) << law->GetText();
    }
}

// A block of draws or of quantiles is, to the bit, the values one at a time:
// 300 draws span the blocks the wrappers draw in, and the quantiles' block
// holds ends and a NaN, which go one at a time.
TEST(WrapperQuantile, BlocksAreTheSingleValues)
{
    std::vector<std::unique_ptr<Distribution>> laws = ContinuousLaws();
    laws.emplace_back(new DShift(new D54(3, 1), 0.5, 1));
    laws.emplace_back(new DScale(new D54(3, 1), 2, 1));
    for (const auto& law : laws) {
        const std::string text = law->GetText();
        std::unique_ptr<Distribution> twin(law->Clone());
        law->GetRNG().SetSeed(2026);
        twin->GetRNG().SetSeed(2026);
        std::vector<double> values(300);
        law->RandomValues(values.data(), values.size());
        for (std::size_t i = 0; i < values.size(); ++i)
            ASSERT_EQ(values[i], twin->Random()) << text << " draw " << i;
        EXPECT_EQ(law->GetRNG().NextInt(), twin->GetRNG().NextInt()) << text;

        for (const std::vector<double>& p : {std::vector<double>{0.1, 0.5, 0.93, 1e-9, 0.999, 0.075, 0.925},
                                             std::vector<double>{0.3, 0, 1, std::nan(""), 0.6, -1}}) {
            std::vector<double> out(p.size());
            law->QuantileValues(p.data(), out.data(), p.size());
            for (std::size_t i = 0; i < p.size(); ++i) {
                const double one = law->Quantile(p[i]);
                if (std::isnan(one))
                    EXPECT_TRUE(std::isnan(out[i])) << text << " p " << p[i];
                else
                    EXPECT_EQ(out[i], one) << text << " p " << p[i];
            }
        }
    }
}

// Over a law of counts the shift and the scale invert through the inner
// law's own inversion, to its tolerance; the reflection, whose Cdf leaves
// the atom at -x out, keeps the numeric inversion of its own.
TEST(WrapperQuantile, LawsOfCounts)
{
    DShift shifted(new D54(3, 1), 0.5, 1);
    DScale scaled(new D54(3, 1), 2, 1);
    DReflection reflected(new D54(3, 1));
    for (double p : {0.05, 0.2, 0.5, 0.647, 0.9}) {
        const double tolerance = 1.1e-10 * std::fmin(p, 1 - p) + 4e-16;
        for (const Distribution* law : {static_cast<const Distribution*>(&shifted), static_cast<const Distribution*>(&scaled)}) {
            const double x = law->Quantile(p);
            EXPECT_LE(std::fabs(law->CheckedCdf(x) - p), tolerance) << law->GetText() << " p " << p;
            EXPECT_NEAR(x, law->Distribution::Quantile(p), 2 * tolerance / law->Density(x)) << law->GetText() << " p " << p;
        }
        EXPECT_EQ(reflected.Quantile(p), reflected.Distribution::Quantile(p)) << p;
    }
}
