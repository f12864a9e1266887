// The medcouple, Brys-Hubert-Struyf and Martinez-Iglewicz: the worked cases,
// statsmodels' medcouple on tie-free samples, the fast medcouple against the
// brute force of its definition on samples with ties, numpy computations of
// the two statistics, and their invariances.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <random>
#include <vector>

#include "criteria/normality/Medcouple.h"
#include "criteria/normality/NormalityShape.h"
#include "tests/criteria/normality/NormalityTestSupport.h"
#include "tests/criteria/normality/Samples.h"

namespace {

using namespace normtest;

constexpr char kBrys[] = "Criterion_NormalityBrys";
constexpr char kMartinez[] = "Criterion_NormalityMartinezIglevicha";

double Medcouple(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return BrysHubertStruyfMeasure(v.data(), static_cast<int>(v.size()));
}

// The definition: every kernel value held and sorted.
double BruteForceMedcouple(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    const int m = static_cast<int>(v.size());
    const double med = m % 2 ? v[(m - 1) / 2] : (v[m / 2 - 1] + v[m / 2]) / 2;
    std::vector<double> U, L, h;
    for (double x : v) {
        if (x >= med) U.push_back(x);
        if (x <= med) L.push_back(x);
    }
    const int p = static_cast<int>(U.size()), q = static_cast<int>(L.size());
    for (int j = 0; j < p; ++j)
        for (int k = 0; k < q; ++k) {
            if (U[j] != L[k]) {
                h.push_back(((U[j] - med) - (med - L[k])) / (U[j] - L[k]));
            } else {
                const int d = p - 1 - j - k;
                h.push_back(d > 0 ? 1.0 : (d < 0 ? -1.0 : 0.0));
            }
        }
    std::sort(h.begin(), h.end());
    const std::size_t N = h.size();
    return N % 2 ? h[(N - 1) / 2] : (h[N / 2 - 1] + h[N / 2]) / 2;
}

// One value: its single pair is a tie with kernel 0. Three distinct values:
// the middle one's tie pair takes 0 (the kernel values of 1, 2, 10 are -1, 0,
// 7/9 and 1; a tie value of +1 or -1 would give 8/9 or -1/9).
// 1, 2, 2, 5, 6 has more values above its median than below, where the tie
// rule is not the mirror image of itself: the kernels -1, -1, 1/2, 3/5 and
// four 1s with the ties 1, 1, 1, 0 (by hand) give 1, where ties of 1, 0, 0,
// -1 would give 0.55.
TEST(Medcouple, WorkedCases) {
    EXPECT_EQ(Medcouple({4.2}), 0);
    EXPECT_EQ(Medcouple({1, 2, 3}), 0);
    EXPECT_DOUBLE_EQ(Medcouple({1, 2, 10}), 7.0 / 18);
    EXPECT_EQ(Medcouple({1, 2, 2, 5, 6}), 1);
    EXPECT_EQ(BruteForceMedcouple({1, 2, 2, 5, 6}), 1);
    EXPECT_DOUBLE_EQ(Medcouple({1, 2, 10}), -Medcouple({-1, -2, -10}));
}

// statsmodels.stats.stattools.medcouple of the whole sample and of the values
// below and above its median (scripts/normality_moment_conditions_references.py;
// R's robustbase is not installed here). A and B have no ties.
TEST(Medcouple, StatsmodelsOnTieFreeSamples) {
    struct Case {
        const std::vector<double>* x;
        double mc, lmc, rmc;
    };
    const Case cases[] = {
        {&kA, 0.006960556844547841, 0.014244541690193666, 0.07678780773739742},
        {&kB, 0.3490237057240301, -0.12785980051705326, 0.018288397484364373},
    };
    for (const Case& c : cases) {
        std::vector<double> x = *c.x;
        std::sort(x.begin(), x.end());
        const double med = x.size() % 2 ? x[x.size() / 2] : (x[x.size() / 2 - 1] + x[x.size() / 2]) / 2;
        std::vector<double> lower, upper;
        for (double v : x) {
            if (v < med) lower.push_back(v);
            if (v > med) upper.push_back(v);
        }
        EXPECT_NEAR(Medcouple(x), c.mc, 1e-15);
        EXPECT_NEAR(-Medcouple(lower), c.lmc, 1e-15);
        EXPECT_NEAR(Medcouple(upper), c.rmc, 1e-15);
    }
}

// Random samples of 1 … 120 values on coarse grids, so that ties, ties at the
// median and unequal counts above and below it are common, and of distinct
// values.
TEST(Medcouple, AgreesWithTheBruteForceOnSamplesWithTies) {
    std::mt19937 engine(45);
    std::normal_distribution<double> normal(0, 1);
    std::exponential_distribution<double> exponential(1);
    for (int m = 1; m <= 120; m += (m < 30 ? 1 : 7))
        for (int shape = 0; shape < 4; ++shape) {
            std::vector<double> x(static_cast<std::size_t>(m));
            for (double& v : x) {
                switch (shape) {
                    case 0: v = std::round(2 * normal(engine)); break;
                    case 1: v = std::round(4 * exponential(engine)) / 4; break;
                    case 2: v = std::floor(3 * exponential(engine)) == 0 ? 1.5 : std::round(normal(engine) * 10); break;
                    default: v = std::exp(normal(engine)); break;
                }
            }
            SCOPED_TRACE(testing::Message() << "m = " << m << " shape " << shape);
            EXPECT_NEAR(Medcouple(x), BruteForceMedcouple(x), 1e-15);
        }
}

// Ninety thousand values, whose p·q kernel values would take 16 GB: the
// medcouple of -N … N with every even value twice is 0 by symmetry.
TEST(Medcouple, LargeSampleWithoutTheKernelArray) {
    std::vector<double> x;
    for (int i = -30000; i <= 30000; ++i) {
        x.push_back(i);
        if (i % 2 == 0) x.push_back(i);
    }
    EXPECT_EQ(BrysHubertStruyfMeasure(x.data(), static_cast<int>(x.size())), 0);
    std::vector<double> skewed(x.size());
    std::transform(x.begin(), x.end(), skewed.begin(), [](double v) { return std::exp(v / 2e4); });
    std::sort(skewed.begin(), skewed.end());
    const double mc = BrysHubertStruyfMeasure(skewed.data(), static_cast<int>(skewed.size()));
    EXPECT_GT(mc, 0);
    EXPECT_LT(mc, 1);
}

// numpy computations of the two statistics (Brys from statsmodels'
// medcouples, as above); the symmetric sample 1, 2, 4, 7, 8, 11, 13, 14 has
// MC = 0 and LMC = RMC = -1/6.
TEST(RobustTests, NumpyFormulasAndSymmetricSample) {
    EXPECT_NEAR(StatisticOf(kBrys, kA), 0.28490161896572147, 1e-13);
    EXPECT_NEAR(StatisticOf(kBrys, kB), 6.738990467984535, 1e-12);
    EXPECT_NEAR(StatisticOf(kMartinez, kA), 1.068894869612892, 1e-13);
    EXPECT_NEAR(StatisticOf(kMartinez, kB), 1.932164710857136, 1e-13);

    const std::vector<double> symmetric = {1, 2, 4, 7, 8, 11, 13, 14};
    EXPECT_EQ(Medcouple(symmetric), 0);
    EXPECT_DOUBLE_EQ(-Medcouple({1, 2, 4, 7}), -1.0 / 6);
    EXPECT_DOUBLE_EQ(Medcouple({8, 11, 13, 14}), -1.0 / 6);
    EXPECT_NEAR(StatisticOf(kBrys, symmetric), 0.820414084084089, 1e-14);
}

// Reflection swaps LMC and RMC and reverses MC; shift and a positive scale
// change neither statistic.
TEST(RobustTests, ReflectionShiftAndScale) {
    EXPECT_NEAR(StatisticOf(kBrys, Mirrored(kB)), StatisticOf(kBrys, kB), 1e-12);
    std::vector<double> moved = kB;
    for (double& v : moved) v = 1000 + 8 * v;
    for (const char* name : {kBrys, kMartinez}) EXPECT_NEAR(StatisticOf(name, moved), StatisticOf(name, kB), 1e-11) << name;
}

// Observations at nine median absolute deviations or more are left out of P
// and R but count in V: here the median is 3, the MAD 1, and 12 lies at
// exactly nine.
TEST(RobustTests, BiweightLeavesOutFarObservations) {
    const std::vector<double> x = {1, 2, 3, 4, 12};
    // z = -2/9, -1/9, 0, 1/9 inside; V = (4 + 1 + 0 + 1 + 81)/4.
    double P = 0, R = 0;
    for (double e : {-2.0, -1.0, 0.0, 1.0}) {
        const double z = e / 9;
        P += (1 - z * z) * (1 - 5 * z * z);
        R += e * e * std::pow(1 - z * z, 4);
    }
    EXPECT_NEAR(StatisticOf(kMartinez, x), 87.0 / 4 * P * P / (5 * R), 1e-14);
}

}  // namespace
