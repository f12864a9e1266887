// The Shapiro-Wilk family: Royston's W and its p-value against R and scipy,
// the tabled W and its normalised form at the first and last rows, the
// printed coefficients and the shipped percentage points against Shapiro and
// Wilk's tables, the sizes and samples without a value, and the store of
// Royston's coefficients under concurrent first requests.

#include <gtest/gtest.h>

#include <cmath>
#include <latch>
#include <memory>
#include <thread>
#include <vector>

#include "criteria/framework/QuantilesTablesManager.h"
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

// numpy computations of the tabled W = (Σ a(n, i)(x(n+1-i) - x(i)))²/SS with
// Shapiro and Wilk's printed coefficients (their Table 5, as in
// ../shared/data/shapiro-wilk-1965/coefficients.tsv) and of
// γ + δ ln((W - ε)/(1 - W)) at the first and last rows and at 15 and 40; seven
// zeros and a one give W = 0.6052²/0.875 = 0.418591 < ε = 0.4186 at n = 8.
// At n = 40 the printed row (a(40, 1) = 0.3964) gives kWeibull40 the W
// 0.858551, where the exact m'V⁻¹ row the table held before gave 0.855989;
// kB moved the same way (from 0.818979): the printed rows above 20 are those
// of the paper's approximation, with which its percentage points were made.
// kA moved by 7e-5 (from 0.963688): the printed row of 15 rounds two cells
// the other way (a(15, 5) 0.1353, a(15, 7) 0.0433).
TEST(ShapiroWilkTabled, WAndItsNormalisedFormAgreeWithNumpyFormulas) {
    // numpy default_rng(20261217): 2·weibull(1.5, 40), rounded to three decimals.
    const std::vector<double> kWeibull40 = {
        1.05,  2.815, 5.233, 0.806, 1.52,  0.511, 0.761, 0.922, 0.961, 1.497, 2.412, 2.293, 2.203, 1.117,
        2.125, 2.093, 0.309, 1.121, 1.318, 1.14,  2.758, 0.984, 2.037, 1.445, 1.434, 0.612, 1.675, 1.939,
        0.454, 1.865, 1.215, 1.979, 4.456, 0.797, 1.494, 1.309, 1.485, 3.209, 1.083, 1.403};
    struct Case {
        std::vector<double> x;
        double W, z;
    };
    const Case cases[] = {
        {Prefix(kA, 8), 0.8613246777977065, -1.1486366806966535},
        {kA, 0.963614143113782, 0.5883509712775901},
        {kB, 0.825563470773002, -4.186167967632422},
        {kWeibull40, 0.858551219234056, -3.6506456229429873},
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

// Rows of Shapiro and Wilk's printed Table 5 cell by cell, with cells where
// the printed value is not the exact coefficient (a(14, 4) 0.1802 for
// 0.1803, a(30, 1) 0.4254 for 0.4168, a(49, 1) 0.3770 for 0.3533).
TEST(ShapiroWilkTabled, CoefficientRowsAreThePrintedOnes) {
    struct Row {
        int n;
        std::vector<double> a;
    };
    const Row rows[] = {
        {8, {0.6052, 0.3164, 0.1743, 0.0561}},
        {14, {0.5251, 0.3318, 0.2460, 0.1802, 0.1240, 0.0727, 0.0240}},
        {30, {0.4254, 0.2944, 0.2487, 0.2148, 0.1870, 0.1630, 0.1415, 0.1219, 0.1036, 0.0862, 0.0697, 0.0537,
              0.0381, 0.0227, 0.0076}},
        {49, {0.3770, 0.2589, 0.2271, 0.2038, 0.1851, 0.1692, 0.1553, 0.1427, 0.1312, 0.1205, 0.1105, 0.1010,
              0.0919, 0.0832, 0.0748, 0.0667, 0.0588, 0.0511, 0.0436, 0.0361, 0.0288, 0.0215, 0.0143, 0.0071}},
        {50, {0.3751, 0.2574, 0.2260, 0.2032, 0.1847, 0.1691, 0.1554, 0.1430, 0.1317, 0.1212, 0.1113, 0.1020,
              0.0932, 0.0846, 0.0764, 0.0685, 0.0608, 0.0532, 0.0459, 0.0386, 0.0314, 0.0244, 0.0174, 0.0104,
              0.0035}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.n);
        const double* a = ShapiroWilkTabledCoefficients(row.n);
        for (std::size_t i = 0; i < row.a.size(); ++i) EXPECT_EQ(a[i], row.a[i]) << i;
        if (row.a.size() < 25) EXPECT_EQ(a[row.a.size()], 0);
    }
}

// The shipped percentage points of W (quantiles/normality.qtx, made by
// varko-tables with these coefficients, 20000 statistics a row) against
// Shapiro and Wilk's printed Table 6 (../shared/data/shapiro-wilk-1965/
// percentage-points.tsv) at the four levels both have. Allowed from 15 on:
// the rounding of the printed three decimals (5e-4) and three standard
// errors of our points (at n = 15 some 0.0011 at 1%, 5e-4 at 5%, 3e-4 at 10%,
// 2e-4 at 50%, less above). Below 15 the printed points are themselves off
// by up to 0.01 (a numpy simulation of 400000 W at n = 8 gives 0.7558 at 1%
// and 0.9273 at 50%, printed 0.749 and 0.932, as ours do), so those rows get
// that much more. The 2% level, with the doubtful printed cell of n = 49, is
// not among our levels. The rows simulated with the exact coefficients fail
// here from n = 25 on.
TEST(ShapiroWilkTabled, ShippedPointsAgreeWithThePrintedTable) {
    QuantilesTablesManager tables;
    ASSERT_EQ(tables.LoadFile(std::string(VARKO_SOURCE_DIR) + "/quantiles/normality.qtx"), 0);
    struct Printed {
        int n;
        double w[4];  // at 0.01, 0.05, 0.10, 0.50
    };
    const Printed printed[] = {
        {8, {0.749, 0.818, 0.851, 0.932}}, {9, {0.764, 0.829, 0.859, 0.935}}, {10, {0.781, 0.842, 0.869, 0.938}},
        {11, {0.792, 0.850, 0.876, 0.940}}, {12, {0.805, 0.859, 0.883, 0.943}}, {13, {0.814, 0.866, 0.889, 0.945}},
        {14, {0.825, 0.874, 0.895, 0.947}}, {15, {0.835, 0.881, 0.901, 0.950}}, {16, {0.844, 0.887, 0.906, 0.952}},
        {17, {0.851, 0.892, 0.910, 0.954}}, {18, {0.858, 0.897, 0.914, 0.956}}, {19, {0.863, 0.901, 0.917, 0.957}},
        {20, {0.868, 0.905, 0.920, 0.959}}, {21, {0.873, 0.908, 0.923, 0.960}}, {22, {0.878, 0.911, 0.926, 0.961}},
        {23, {0.881, 0.914, 0.928, 0.962}}, {24, {0.884, 0.916, 0.930, 0.963}}, {25, {0.888, 0.918, 0.931, 0.964}},
        {26, {0.891, 0.920, 0.933, 0.965}}, {27, {0.894, 0.923, 0.935, 0.965}}, {28, {0.896, 0.924, 0.936, 0.966}},
        {29, {0.898, 0.926, 0.937, 0.966}}, {30, {0.900, 0.927, 0.939, 0.967}}, {35, {0.910, 0.934, 0.944, 0.969}},
        {40, {0.919, 0.940, 0.949, 0.972}}, {45, {0.926, 0.945, 0.953, 0.973}}, {50, {0.930, 0.947, 0.955, 0.974}}};
    const double levels[4] = {0.01, 0.05, 0.10, 0.50};
    const double allowed[4] = {0.004, 0.002, 0.002, 0.0015};
    const double allowedBelow15[4] = {0.010, 0.0075, 0.003, 0.004};
    for (const Printed& row : printed) {
        svector *rowLevels = nullptr, *points = nullptr;
        ASSERT_EQ(tables.Find(kTabled, {row.n}, &rowLevels, &points), 0) << row.n;
        const std::unique_ptr<svector> l(rowLevels), p(points);
        for (int k = 0; k < 4; ++k) {
            std::size_t at = 0;
            while (at < l->size() && std::fabs((*l)[at] - levels[k]) > 1e-9) ++at;
            ASSERT_LT(at, l->size()) << levels[k];
            EXPECT_NEAR((*p)[at], row.w[k], row.n < 15 ? allowedBelow15[k] : allowed[k])
                << "n = " << row.n << ", level " << levels[k];
        }
    }
}

// A sample shaped like its coefficient row, x(n+1-i) = a(n, i) = -x(i) (and
// 0 in the middle), has W = 2Σa². The printed rows of 10, 13 and 41 make
// that 1.0001612, 1.0000884 and 1.0001465 (numpy on the rows): capped at 1,
// and the sample, the best fit there is, gets a p-value from the table and
// from the normal law (z = +infinity, P = 1). The row of 8 (0.9998074) is
// below 1 and stays as it is.
TEST(ShapiroWilkTabled, SampleShapedLikeItsCoefficientsHasWAtMostOneAndAPValue) {
    ASSERT_EQ(QuantilesTablesManager::Instance()->LoadFile(std::string(VARKO_SOURCE_DIR) + "/quantiles/normality.qtx"),
              0);
    struct Case {
        int n;
        double W;
    } cases[] = {{8, 0.9998074}, {10, 1}, {13, 1}, {41, 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.n);
        const double* a = ShapiroWilkTabledCoefficients(c.n);
        std::vector<double> x(static_cast<std::size_t>(c.n), 0.0);
        for (int i = 0; i < c.n / 2; ++i) {
            x[static_cast<std::size_t>(i)] = -a[i];
            x[static_cast<std::size_t>(c.n - 1 - i)] = a[i];
        }
        EXPECT_NEAR(StatisticOf(kTabled, x), c.W, 1e-12);
        ParametersSet request = Request({x});
        const std::unique_ptr<TestingResult> tabled(Make(kTabled)->Test(&request));
        ASSERT_FALSE(tabled->failed) << tabled->message;
        EXPECT_GE(tabled->pValue, 0.5);
        const std::unique_ptr<TestingResult> modif(Make(kModif)->Test(&request));
        ASSERT_FALSE(modif->failed) << modif->message;
        if (c.W == 1) {
            EXPECT_EQ(modif->pValue, 1);
        }
    }
    QuantilesTablesManager::Destroy();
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
