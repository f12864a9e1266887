// Shapiro-Francia, Weisberg-Bingham, Filliben, Chen-Shapiro and Zhang:
// R and scipy where a library computes the statistic, numpy computations of
// the formulas where none does, the table of expected normal order
// statistics, the identities of the Part's edge cases, and the store of
// normal-score vectors.

#include <gtest/gtest.h>

#include <cmath>
#include <latch>
#include <memory>
#include <thread>
#include <vector>

#include "criteria/framework/NormalScores.h"
#include "criteria/normality/ExpectedNormalOrderStatistics.h"
#include "criteria/normality/NormalityShape.h"
#include "tests/criteria/normality/NormalityTestSupport.h"
#include "tests/criteria/normality/Samples.h"

namespace {

using namespace normtest;

constexpr char kSF[] = "Criterion_NormalityShapiroFrancia";
constexpr char kWB[] = "Criterion_NormalityWeisbergBingham";
constexpr char kFilliben[] = "Criterion_NormalityFilliben";
constexpr char kQH[] = "Criterion_NormalityChenShapiro";
constexpr char kQHx[] = "Criterion_NormalityChenShapiroQH2";
constexpr char kQ[] = "Criterion_NormalityZhangQ1";
constexpr char kQx[] = "Criterion_NormalityZhangQ2";

void ExpectRelative(double got, double expected, double tolerance) {
    EXPECT_NEAR(got, expected, tolerance * std::fmax(1, std::fabs(expected)));
}

// W'': R nortest::sf.test(x)$statistic (Rscript
// scripts/normality_scores_references.R), whose scores are those of W''.
// Filliben: scipy.stats.probplot(x, dist='norm')[1][2]. W': numpy with the
// quadrature table (scripts/normality_scores_references.py).
TEST(NormalScores, AgreeWithRScipyAndNumpy) {
    struct Case {
        const char* name;
        std::vector<double> x;
        double expected;
    };
    const Case cases[] = {
        {kWB, kA, 0.95893581331730604},
        {kWB, kB, 0.80694986524001067},
        {kWB, FracSum(100), 0.98926061507252772},
        {kWB, FracSum(4000), 0.99636940622692616},
        {kFilliben, kA, 0.9786856096941641},
        {kFilliben, kB, 0.8972726472010989},
        {kFilliben, FracSum(10), 0.9773627509250213},
        {kFilliben, FracSum(20), 0.9921337016440068},
        {kFilliben, FracSum(50), 0.9925605050935676},
        {kSF, FracSum(10), 0.9546023516965925},
        {kSF, FracSum(20), 0.9833982734186911},
        {kSF, FracSum(50), 0.9839829623052345},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.name << " n = " << c.x.size());
        ExpectRelative(StatisticOf(c.name, c.x), c.expected, 1e-12);
    }
}

// numpy computations of the formulas, no library computing them
// (scripts/normality_scores_references.py): QH over the Blom-score spacings,
// QHx = √n(1 - QH), Zhang's Q with its weights a and b, and Qx as Q of -x.
TEST(NormalScores, ChenShapiroAndZhangAgreeWithNumpyFormulas) {
    struct Case {
        const char* name;
        double a, b;
    };
    const Case cases[] = {
        {kQH, 1.029598616150733, 0.9270332608730467},
        {kQHx, -0.11463494742257438, 0.46148217815299675},
        {kQ, 0.3263558125262399, -0.6100976347529556},
        {kQx, -0.09907866313678525, 0.9452371154205306},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ExpectRelative(StatisticOf(c.name, kA), c.a, 1e-12);
        ExpectRelative(StatisticOf(c.name, kB), c.b, 1e-12);
    }
    // Q of the mirrored sample is Qx, and the other way round.
    EXPECT_NEAR(StatisticOf(kQ, Mirrored(kB)), StatisticOf(kQx, kB), 1e-13);
    EXPECT_NEAR(StatisticOf(kQx, Mirrored(kB)), StatisticOf(kQ, kB), 1e-13);
}

// At n = 8 the middle range of b is empty: b_1 … b_4 from the first rule,
// b_5 … b_8 from the last (numpy, the same script).
TEST(NormalScores, ZhangWeightsAtEight) {
    const double a[] = {-0.7828573034771857, 0.24558343500246765, 0.14859111983068787, 0.11145961687271415,
                        0.09003377487617945, 0.07491239951086869, 0.062473189795655276, 0.049803767588612546};
    const double b[] = {-0.15755910603331405, -0.18863879041068043, -0.18863879041068046, -0.15755910603331402,
                        0.15755910603331405,  0.18863879041068043,  0.18863879041068046,  0.15755910603331402};
    const NormalScoreRow rowA(NormalScoreKind::ZhangA, 8), rowB(NormalScoreKind::ZhangB, 8);
    for (int i = 0; i < 8; ++i) {
        EXPECT_NEAR(rowA[i], a[i], 1e-14) << i;
        EXPECT_NEAR(rowB[i], b[i], 1e-14) << i;
    }
    EXPECT_FALSE(NormalScoreRow(NormalScoreKind::ZhangA, 7));
    EXPECT_EQ(StatisticOf(kQ, Prefix(kA, 7)), kStatisticNotComputed);
    EXPECT_NE(StatisticOf(kQ, Prefix(kA, 8)), kStatisticNotComputed);
}

// The printed rows come out of the quadrature (e(50, 6) kept as printed,
// 1.21846 against the integral's 1.2184549); e(2, 1) = 1/√π.
TEST(NormalScores, ExpectedNormalOrderStatisticsTable) {
    const double row10[] = {1.53875, 1.00136, 0.65606, 0.37576, 0.12267};
    for (int j = 0; j < 5; ++j) EXPECT_EQ(ExpectedNormalOrderStatisticsRow(10)[j], row10[j]);
    EXPECT_EQ(ExpectedNormalOrderStatisticsRow(10)[5], 0);
    EXPECT_EQ(ExpectedNormalOrderStatisticsRow(3)[1], 0);
    EXPECT_NEAR(ExpectedNormalOrderStatisticsRow(2)[0], 1 / std::sqrt(std::acos(-1.0)), 5e-6);
    EXPECT_EQ(ExpectedNormalOrderStatisticsRow(50)[5], 1.21846);
    EXPECT_EQ(ExpectedNormalOrderStatisticsRow(50)[24], 0.02496);
    EXPECT_EQ(ExpectedNormalOrderStatisticsRow(1), nullptr);
    EXPECT_EQ(ExpectedNormalOrderStatisticsRow(51), nullptr);
}

// Two values: W' = r = 1. Values equal to the Blom scores: W'' = 1 and
// QH = 1/s. Mirroring leaves W', W'', r and QH. Shapiro-Francia has no row
// at 51: not computed, and a failed result rather than its left tail's 0.
TEST(NormalScores, IdentitiesOfTheEdgeCases) {
    EXPECT_NEAR(StatisticOf(kSF, {2.0, 7.5}), 1, 1e-15);
    EXPECT_NEAR(StatisticOf(kFilliben, {2.0, 7.5}), 1, 1e-15);

    const int n = 17;
    const NormalScoreRow m(NormalScoreKind::Blom, n);
    std::vector<double> scores(m.data(), m.data() + n);
    EXPECT_NEAR(StatisticOf(kWB, scores), 1, 1e-14);
    const double s = std::sqrt(m.SumOfSquares() / (n - 1));
    EXPECT_NEAR(StatisticOf(kQH, scores), 1 / s, 1e-14);

    for (const char* name : {kSF, kWB, kFilliben, kQH})
        EXPECT_NEAR(StatisticOf(name, Mirrored(kR)), StatisticOf(name, kR), 1e-14) << name;

    EXPECT_NE(StatisticOf(kSF, FracSum(50)), kStatisticNotComputed);
    ParametersSet request = Request({FracSum(51)});
    const std::unique_ptr<CriterionBase> sf = Make(kSF);
    EXPECT_EQ(sf->Statistic(&request), kStatisticNotComputed);
    const std::unique_ptr<TestingResult> result(sf->Test(&request));
    EXPECT_TRUE(result->failed);
    EXPECT_EQ(result->message, kStatisticNotComputedMessage);
}

// Blom's scores rank by rank, as the rank tests of location read them:
// mpmath sqrt(2)*erfinv(2*(r - 0.375)/(n + 0.25) - 1) at 40 digits. The upper
// half is each rank's own quantile, not the mirrored lower half, and at n = 6
// the two differ in the last bit: the simulated tables of those tests hold
// the unmirrored values.
TEST(NormalScores, BlomByRankAgreesWithMpmath) {
    const double six[] = {-1.2815515655446005, -0.64334540539291696, -0.20189347914185085,
                          0.20189347914185085, 0.64334540539291696,  1.2815515655446005};
    const NormalScoreRow byRank(NormalScoreKind::BlomByRank, 6), mirrored(NormalScoreKind::Blom, 6);
    for (int r = 0; r < 6; ++r) EXPECT_NEAR(byRank[r], six[r], 3e-16) << r;
    EXPECT_NE(byRank[3], -byRank[2]);
    EXPECT_EQ(mirrored[3], -mirrored[2]);
    EXPECT_NEAR(byRank.SumOfSquares(), 2 * (six[0] * six[0] + six[1] * six[1] + six[2] * six[2]), 1e-15);
    EXPECT_EQ(NormalScoreRow(NormalScoreKind::BlomByRank, 7)[3], 0);
}

// Threads that ask at once for a size not yet built all get the one row;
// sizes above the store are built for the caller with the same values.
TEST(NormalScores, StoreBuildsOneRowPerSize) {
    constexpr int kThreads = 8;
    std::vector<const double*> rows(kThreads, nullptr);
    std::latch start(kThreads);
    std::vector<std::thread> threads;
    for (int t = 0; t < kThreads; ++t)
        threads.emplace_back([&, t] {
            start.arrive_and_wait();
            rows[static_cast<std::size_t>(t)] = NormalScoreRow(NormalScoreKind::Plotting, 9973).data();
        });
    for (std::thread& thread : threads) thread.join();
    ASSERT_NE(rows[0], nullptr);
    for (const double* row : rows) EXPECT_EQ(row, rows[0]);
    const std::unique_ptr<double[]> fresh = BuildNormalScores(NormalScoreKind::Plotting, 9973);
    for (int i = 0; i <= 9973; ++i) ASSERT_EQ(rows[0][i], fresh[i]) << i;

    const int big = kNormalScoreStoredSizes + 5;
    const NormalScoreRow unstored(NormalScoreKind::Blom, big);
    EXPECT_NE(unstored.data(), NormalScoreRow(NormalScoreKind::Blom, big).data());
    EXPECT_NEAR(unstored[0], -unstored[big - 1], 0);
    EXPECT_FALSE(NormalScoreRow(NormalScoreKind::Blom, 0));
}

}  // namespace
