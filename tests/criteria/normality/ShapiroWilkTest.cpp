// The Shapiro-Wilk family: Royston's W and its p-value against R and scipy,
// the tabled W and its normalised form at the first and last rows, the sizes
// and samples without a value, and the store of Royston's coefficients under
// concurrent first requests.

#include <gtest/gtest.h>

#include <cmath>
#include <latch>
#include <memory>
#include <thread>
#include <vector>

#include "criteria/normality/NormalityShape.h"
#include "criteria/normality/ShapiroWilkRoyston.h"
#include "criteria/normality/ShapiroWilkStatistic.h"
#include "criteria/normality/ShapiroWilkTables.h"
#include "tests/criteria/normality/NormalityTestSupport.h"
#include "tests/criteria/normality/Samples.h"

namespace {

using namespace normtest;

constexpr char kTabled[] = "Criterion_NormalityShapiroWilk";
constexpr char kModif[] = "Criterion_NormalityShapiroWilkModif";
constexpr char kRoyston[] = "Criterion_NormalityShapiroWilkRoyston";

// R shapiro.test(x): W, p.value and qnorm(p.value, lower.tail = FALSE)
// (Rscript scripts/normality_references.R); x = the first n values of kB,
// stored unsorted, and FracSum(n). Last column: scipy.stats.shapiro(x)
// .statistic (scripts/normality_references.py), good to 2e-6 only: scipy
// works in single precision.
TEST(ShapiroWilkRoyston, WAndPValueAgreeWithR) {
    struct Case {
        std::vector<double> x;
        double W, p, z, scipyW;
    };
    const Case cases[] = {
        {Prefix(kB, 4), 0.80047085034923937, 0.10306679002259297, 1.2642687554550955, 0.8004708886146545},
        {Prefix(kB, 5), 0.78580573328376624, 0.061772582858363304, 1.5400623102336066, 0.7858057022094727},
        {Prefix(kB, 6), 0.75872151083638073, 0.024214437456813936, 1.9735856662036269, 0.7587213516235352},
        {Prefix(kB, 11), 0.79949773895602172, 0.0092650973344812673, 2.3548497863593441, 0.7994976043701172},
        {Prefix(kB, 12), 0.7867598139601516, 0.0066505161026684219, 2.4756058644680414, 0.7867597937583923},
        {kB, 0.81889614315757031, 1.7199572479927134e-05, 4.1421991450847671, 0.8188961148262024},
        {FracSum(100), 0.98386314929800378, 0.26222343435412654, 0.63650569735141116, 0.9838632345199585},
        {FracSum(2000), 0.9966983269312345, 0.00025804143080629535, 3.4722669584953909, 0.9966995716094971},
    };
    for (const Case& c : cases) {
        const int n = static_cast<int>(c.x.size());
        SCOPED_TRACE(n);
        ParametersSet request = Request({c.x});
        const std::unique_ptr<Sample> sample(NewSample(c.x));
        const double W = ShapiroWilkW(*sample, Criterion_NormalityShapiroWilkRoyston::Store().Coefficients(n));
        EXPECT_NEAR(W, c.W, 1e-12);
        EXPECT_NEAR(W, c.scipyW, 2e-6);
        const std::unique_ptr<CriterionBase> criterion = Make(kRoyston);
        EXPECT_NEAR(criterion->Statistic(&request), c.z, 1e-10);
        const std::unique_ptr<TestingResult> result(criterion->Test(&request));
        ASSERT_FALSE(result->failed) << result->message;
        EXPECT_NEAR(result->pValue, c.p, 1e-10 * c.p);
    }
}

// R and numpy (scripts/normality_references.py) computations of the tabled
// W = (Σ a(n, i)(x(n+1-i) - x(i)))²/SS and of γ + δ ln((W - ε)/(1 - W)) at the
// first and last rows and at 15 and 40; seven zeros and a one give
// W = 0.6052²/0.875 = 0.418591 < ε = 0.4186 at n = 8.
TEST(ShapiroWilkTabled, WAndItsNormalisedFormAgreeWithNumpyFormulas) {
    struct Case {
        std::vector<double> x;
        double W, z;
    };
    const Case cases[] = {
        {Prefix(kA, 8), 0.8613246777977065, -1.1486366806966535},
        {kA, 0.9636880277770252, 0.5919806333503628},
        {kB, 0.8189789481364728, -4.283719636928412},
        {FracSum(50), 0.9647900901297132, -0.7104673783701818},
        {{0, 0, 0, 0, 0, 0, 0, 1}, 0.4185909028571428, kStatisticNotComputed},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.x.size());
        EXPECT_NEAR(StatisticOf(kTabled, c.x), c.W, 1e-12);
        if (c.z == kStatisticNotComputed)
            EXPECT_EQ(StatisticOf(kModif, c.x), kStatisticNotComputed);
        else
            EXPECT_NEAR(StatisticOf(kModif, c.x), c.z, 1e-12);
    }
}

// The printed rows of the coefficient table, and the row computed for 49
// against Royston's approximation of the exact coefficients (good to about
// 2e-3 there).
TEST(ShapiroWilkTabled, CoefficientRows) {
    const std::vector<double> row20 = {0.4734, 0.3211, 0.2565, 0.2085, 0.1686,
                                       0.1334, 0.1013, 0.0711, 0.0422, 0.0140};
    for (std::size_t i = 0; i < row20.size(); ++i) EXPECT_EQ(ShapiroWilkTabledCoefficients(20)[i], row20[i]);
    EXPECT_EQ(ShapiroWilkTabledCoefficients(8)[3], 0.0561);
    EXPECT_EQ(ShapiroWilkTabledCoefficients(8)[4], 0);
    EXPECT_EQ(ShapiroWilkTabledCoefficients(50)[0], 0.3751);
    EXPECT_EQ(ShapiroWilkTabledCoefficients(50)[24], 0.0035);
    const std::unique_ptr<double[]> royston = RoystonCoefficients(49);
    for (int i = 0; i < 24; ++i) EXPECT_NEAR(ShapiroWilkTabledCoefficients(49)[i], royston[i], 2e-3) << i;
}

// Sizes without coefficients and equal values: not computed, and a failed
// result rather than a verdict.
TEST(ShapiroWilkFamily, SizesWithoutCoefficientsAndEqualValuesFail) {
    struct Case {
        const char* name;
        std::vector<double> x;
    };
    const Case cases[] = {
        {kTabled, FracSum(7)},       {kTabled, FracSum(51)},       {kTabled, std::vector<double>(20, 3.0)},
        {kModif, FracSum(7)},        {kModif, FracSum(51)},        {kModif, std::vector<double>(20, 3.0)},
        {kRoyston, FracSum(3)},      {kRoyston, FracSum(2001)},    {kRoyston, std::vector<double>(20, 3.0)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.name) + " n = " + std::to_string(c.x.size()));
        ParametersSet request = Request({c.x});
        const std::unique_ptr<CriterionBase> criterion = Make(c.name);
        EXPECT_EQ(criterion->Statistic(&request), kStatisticNotComputed);
        const std::unique_ptr<TestingResult> result(criterion->Test(&request));
        EXPECT_TRUE(result->failed);
        EXPECT_EQ(result->message, kStatisticNotComputedMessage);
    }
    EXPECT_NE(StatisticOf(kTabled, FracSum(8)), kStatisticNotComputed);
    EXPECT_NE(StatisticOf(kTabled, FracSum(50)), kStatisticNotComputed);
}

// Threads that ask a fresh store for one new size at the same moment get one
// row, built once; sizes without a row build nothing and stay empty.
TEST(ShapiroWilkRoyston, ConcurrentFirstRequestsBuildOneRow) {
    Criterion_NormalityShapiroWilkRoyston::Storage store;
    constexpr int kThreads = 8;
    std::vector<const double*> rows(kThreads, nullptr);
    std::latch start(kThreads);
    std::vector<std::thread> threads;
    for (int t = 0; t < kThreads; ++t)
        threads.emplace_back([&, t] {
            start.arrive_and_wait();
            rows[static_cast<std::size_t>(t)] = store.Coefficients(777);
        });
    for (std::thread& thread : threads) thread.join();
    ASSERT_NE(rows[0], nullptr);
    for (const double* row : rows) EXPECT_EQ(row, rows[0]);
    EXPECT_EQ(store.RowsBuilt(), 1);
    const std::unique_ptr<double[]> fresh = RoystonCoefficients(777);
    for (int j = 0; j < 777 / 2; ++j) EXPECT_EQ(rows[0][j], fresh[j]);

    EXPECT_EQ(store.Coefficients(3), nullptr);
    EXPECT_EQ(store.Coefficients(2001), nullptr);
    EXPECT_EQ(store.Coefficients(-1), nullptr);
    EXPECT_EQ(store.Coefficients(3), nullptr);
    EXPECT_EQ(store.RowsBuilt(), 1);
}

}  // namespace
