// A sample as a law: its kernel-smoothed empirical law and the law
// operations it answers from its header and its kernel.

#include "distributions/D1Exponential.h"
#include "distributions/D9Normal.h"
#include "distributions/DScale.h"
#include "core/Rng.h"
#include "samples/Sample.h"
#include "samples/SampleKernel.h"
#include "tests/samples/SampleTestUtil.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace sampletest;

namespace {

double NormalCdf(double z) { return 0.5 * std::erfc(-z / std::sqrt(2.0)); }
double NormalDensity(double z) { return std::exp(-0.5 * z * z) / std::sqrt(2 * M_PI); }

TEST(SampleLaw, NameTypeBoundsAndDomain) {
    SampleHeader h = HeaderOfType(SampleType::Exact, "Прочность");
    h.lower = -1e100;
    h.upper = 7;
    Sample s(h, ExactRecords({1, 2}));
    EXPECT_EQ(s.GetName(1), "Прочность");
    EXPECT_EQ(s.GetDescription(0), "Прочность");
    EXPECT_EQ(s.GetType(), 1);
    EXPECT_EQ(s.SupportLower(), -1e100);
    EXPECT_EQ(s.SupportUpper(), 7);
    EXPECT_EQ(s.GetDomainKind(), 2);
    const struct {
        double lower, upper;
        int domain;
    } cases[] = {{0, 1e100, 1}, {-1e100, 1e100, 0}, {0, 5, 3}, {-2e100, 3e100, 0}};
    for (const auto& c : cases) {
        h.lower = c.lower;
        h.upper = c.upper;
        EXPECT_EQ(Sample(h, ExactRecords({1})).GetDomainKind(), c.domain) << c.lower << " " << c.upper;
    }
}

TEST(SampleLaw, BandwidthFollowsSpreadAndVolume) {
    // 16 values -1 and 16 values +1: V = 32, s^2 = 32/31, h = s * 32^-0.2 = s / 2.
    std::vector<double> values;
    for (int i = 0; i < 32; ++i) values.push_back(i % 2 ? 1.0 : -1.0);
    Sample s(HeaderOfType(SampleType::Exact), ExactRecords(values));
    EXPECT_NEAR(s.GetParameter(0), std::sqrt(32.0 / 31.0) / 2, 1e-15);
    EXPECT_EQ(s.GetParameterCount(), 1);
    EXPECT_EQ(s.GetParameterKind(0), kScaleKind);
    EXPECT_EQ(s.IsEstimated(0), 1);
    s.SetParameter(0, 0.25);
    EXPECT_EQ(s.Kernel()->GetParameter(0), 0.25);

    // The same data a thousand times larger get a thousand times the width.
    for (double& v : values) v *= 1000;
    Sample wide(HeaderOfType(SampleType::Exact), ExactRecords(values));
    EXPECT_NEAR(wide.GetParameter(0), 1000 * std::sqrt(32.0 / 31.0) / 2, 1e-12);

    Sample none(HeaderOfType(SampleType::Exact), ExactRecords({3}, {0}));
    EXPECT_EQ(none.GetParameter(0), 1);
}

// Changed records reach the kernel's width and a changed weight the volume:
// the law stays a law. Moments by numpy 1.26, a.var(ddof=1), each value
// repeated by its weight.
TEST(SampleLaw, WidthAndVolumeFollowChangedRecords) {
    for (bool inMemory : {true, false}) {
        SCOPED_TRACE(inMemory ? "in memory" : "on disk");
        Sample s(HeaderOfType(SampleType::Exact), ExactRecords({1, 2, 3}), "width.dat", inMemory);
        EXPECT_NEAR(s.GetParameter(0), std::pow(3.0, -0.2), 1e-15);
        // 1 2 6: variance 7.
        s.xa(2, 6);
        s.xb(2, 6);
        EXPECT_NEAR(s.GetParameter(0), std::sqrt(7.0) * std::pow(3.0, -0.2), 1e-15);
        // 1 1 1 2 6: variance 4.7 of a volume of 5.
        s.xs(0, 3);
        EXPECT_EQ(s.Volume(), 5);
        EXPECT_NEAR(s.Kernel()->GetParameter(0), std::sqrt(4.7) * std::pow(5.0, -0.2), 1e-15);
        EXPECT_NEAR(s.Cdf(1e6), 1, 1e-15);
        // 1 1 1 5 6 by xi, then the weight of 6 dropped: 1 1 1 5, variance 4.
        s.xi(1, Observation(2, 5, 5, 1));
        s.xs(2, 0);
        EXPECT_EQ(s.Volume(), 4);
        EXPECT_NEAR(s.GetParameter(0), 2 * std::pow(4.0, -0.2), 1e-15);
        EXPECT_NEAR(s.Cdf(1e6), 1, 1e-15);
    }
}

TEST(SampleLaw, VolumeZeroAnswersZero) {
    for (const auto& records : {std::vector<Observation>{}, ExactRecords({1, 2}, {0, 0})}) {
        Sample s(HeaderOfType(SampleType::Exact), records);
        ASSERT_TRUE(s.IsLoaded());
        EXPECT_EQ(s.Cdf(1), 0);
        EXPECT_EQ(s.Density(1), 0);
        EXPECT_EQ(s.DensityDx(1), 0);
        EXPECT_EQ(s.DensityDx2(1), 0);
    }
}

TEST(SampleLaw, EachKindContributesAtItsPoint) {
    // One record per kind; the unbounded one adds only to V.
    const std::vector<Observation> with = {Rec(0, 0), Rec(1, 3), Rec(-1e100, 5), Rec(7, 1e100), Rec(-1e100, 1e100, 2)};
    const std::vector<Observation> without(with.begin(), with.end() - 1);
    Sample a(HeaderOfType(SampleType::Segment), with);
    Sample b(HeaderOfType(SampleType::Segment), without);
    a.SetParameter(0, 0.5);
    b.SetParameter(0, 0.5);
    for (double x : {-1.0, 0.0, 2.0, 5.0, 7.5}) {
        EXPECT_NEAR(a.Cdf(x) * 6, b.Cdf(x) * 4, 1e-14) << x;
        EXPECT_NEAR(a.Density(x) * 6, b.Density(x) * 4, 1e-14) << x;
        // points 0, 2 (centre), 5 (right-censored bound), 7 (left bound)
        double cdf = 0, density = 0, slope = 0;
        for (double c : {0.0, 2.0, 5.0, 7.0}) {
            const double z = (x - c) / 0.5;
            cdf += NormalCdf(z) / 4;
            density += NormalDensity(z) / 0.5 / 4;
            slope += -z * NormalDensity(z) / 0.25 / 4;
        }
        EXPECT_NEAR(b.Cdf(x), cdf, 1e-12) << x;
        EXPECT_NEAR(b.Density(x), density, 1e-12) << x;
        EXPECT_NEAR(b.DensityDx(x), slope, 1e-5) << x;
    }
}

TEST(SampleLaw, EmpiricalLawOfNormalDrawsIsCloseToTheNormalLaw) {
    // 10^4 draws of N(5000, 1000^2): the smoothed law must follow the normal
    // law on its own scale.
    D9 normal;
    normal.GetRNG().SetSeed(20261216);
    std::vector<double> values;
    for (int i = 0; i < 10000; ++i) values.push_back(5000 + 1000 * normal.Random());
    Sample s(HeaderOfType(SampleType::Exact), ExactRecords(values));
    double worstCdf = 0, worstDensity = 0;
    for (double z = -3; z <= 3; z += 0.25) {
        const double x = 5000 + 1000 * z;
        worstCdf = std::max(worstCdf, std::fabs(s.Cdf(x) - NormalCdf(z)));
        worstDensity = std::max(worstDensity, std::fabs(s.Density(x) * 1000 - NormalDensity(z)));
    }
    EXPECT_LT(worstCdf, 0.02);  // about the 0.1% point of the Kolmogorov distance at n = 10^4
    EXPECT_LT(worstDensity, 0.03);
    EXPECT_NEAR(s.Mean(), 5000, 30);
    EXPECT_NEAR(std::sqrt(s.Variance()), 1000, 30);
}

// A kernel maker installed by the shell reaches every new sample.
std::unique_ptr<Distribution> ExponentialKernel() { return std::make_unique<DScale>(new D1(), 1.0, 1); }

TEST(SampleLaw, KernelMakerIsReplaceable) {
    SetKernelLawMaker(&ExponentialKernel);
    Sample s(HeaderOfType(SampleType::Exact), ExactRecords({1, 3}));
    SetKernelLawMaker(nullptr);
    ASSERT_NE(s.Kernel(), nullptr);
    const double h = std::sqrt(2.0) * std::pow(2.0, -0.2);
    EXPECT_NEAR(s.GetParameter(0), h, 1e-15);
    // exponential kernels at 1 and 3: F(x) = mean of 1 - exp(-(x - c) / h)
    EXPECT_NEAR(s.Cdf(2), (1 - std::exp(-1 / h)) / 2, 1e-15);
    Sample normal(HeaderOfType(SampleType::Exact), ExactRecords({1, 3}));
    EXPECT_NEAR(normal.Cdf(2), 0.5, 1e-15);
}

}  // namespace
