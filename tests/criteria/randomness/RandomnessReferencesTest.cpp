// The randomness and trend statistics against independent programs and
// exact oracles: Kendall's score, the autocorrelations, Fisher's law, the
// normal quantiles, the runs test about the median, the permutation moments
// of small samples, and the ranking step.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "core/TextUtils.h"
#include "criteria/randomness/RandomnessFrame.h"
#include "criteria/randomness/RandomnessStatistics.h"
#include "distributions/Distribution.h"
#include "distributions/LawText.h"
#include "tests/criteria/randomness/RandomnessTestSupport.h"

namespace {

using namespace randomness_test;

// numpy 1.24.2, default_rng(55): normal(0, 1, 12) to 4 places and
// normal(10, 3, 60) to 3 places; no ties.
const std::vector<double> kNormal12 = {0.8423, -2.9761, -0.305, 1.4499, -1.244, 0.0532,
                                       1.4999, -1.1682, 0.8106, 1.8989, 0.447,  1.6291};
const std::vector<double> kNormal60 = {
    9.018,  8.117,  11.127, 5.267,  6.533,  13.869, 11.088, 13.804, 10.731, 15.234, 7.018,  13.851,
    13.13,  13.813, 15.179, 9.305,  10.501, 16.487, 14.305, 13.452, 6.195,  16.259, 11.967, 13.237,
    5.229,  11.41,  3.408,  12.793, 10.471, 11.129, 7.433,  11.345, 9.944,  5.209,  11.215, 9.693,
    5.871,  13.379, 6.159,  8.002,  4.533,  5.083,  11.609, 17.558, 8.449,  9.505,  9.378,  13.493,
    17.676, 11.51,  9.888,  13.478, 12.56,  9.664,  10.675, 7.714,  10.715, 6.096,  14.83,  14.81};

// Kendall's score of the sample against its recorded order is the
// ascending pairs minus the inversions: scipy 1.10.1
// stats.kendalltau(range(n), x).statistic times n(n - 1)/2 (no ties, so tau-b
// is tau-a): 0.36363636... -> 24 and -0.03615819... -> -64.
TEST(RandomnessReferences, KendallScoreAndInversions) {
    const struct {
        const std::vector<double>* x;
        double k;
    } cases[] = {{&kNormal12, 24}, {&kNormal60, -64}};
    for (const auto& c : cases) {
        const double n = static_cast<double>(c.x->size());
        EXPECT_EQ(StatisticOf("Criterion_InversionK", *c.x), c.k);
        // No ties: inversions and ascending pairs make up every pair.
        EXPECT_EQ(StatisticOf("Criterion_Inversion", *c.x), (n * (n - 1) / 2 - c.k) / 2);
        EXPECT_EQ(StatisticOf("Criterion_InversionT", *c.x), (n * (n - 1) / 2 + c.k) / 2);
    }
}

// The merge count gives the integers of the comparison of every pair, ties
// and odd sizes included.
TEST(RandomnessReferences, MergeCountEqualsEveryPairCompared) {
    std::mt19937_64 gen(55);
    std::uniform_int_distribution<int> values(0, 40);
    for (int n : {1, 2, 3, 7, 64, 257, 1000}) {
        std::vector<double> x(n);
        for (double& v : x) v = values(gen) * 0.25;
        std::int64_t descending = 0, ascending = 0;
        for (int i = 0; i < n; ++i)
            for (int j = i + 1; j < n; ++j) {
                descending += x[i] > x[j];
                ascending += x[i] < x[j];
            }
        const randomness::PairCounts c = randomness::CountPairs(x.data(), n);
        EXPECT_EQ(c.descending, descending) << n;
        EXPECT_EQ(c.ascending, ascending) << n;
    }
}

// The sum of the autocorrelations of lags 1 and 2 standardised by
// E = -(2n - 3)/(n(n - 1)) and its variance; rho from statsmodels 0.13.5
// tsa.stattools.acf(x, nlags=2, fft=False), acf[1] + acf[2].
TEST(RandomnessReferences, AutocorrelationSumFromStatsmodelsAcf) {
    const struct {
        const std::vector<double>* x;
        double rho;
    } cases[] = {{&kNormal12, -0.344338641406092}, {&kNormal60, 0.13624428735096814}};
    for (const auto& c : cases) {
        const double n = static_cast<double>(c.x->size());
        const double e = -(2 * n - 3) / (n * (n - 1));
        const double v = (2 * std::pow(n, 4) - 13 * std::pow(n, 3) + 15 * n * n + 28 * n - 34) /
                         (n * n * (n - 1) * (n - 1) * (n + 1));
        EXPECT_NEAR(StatisticOf("Criterion_AutocorrelationSum", *c.x), (c.rho - e) / std::sqrt(v), 1e-13) << n;
    }
}

// Fisher's variance-ratio law of the Hsu G terms, P(F(d1, d2) <= g): scipy
// 1.10.1 stats.f.cdf(g, d1, d2).
TEST(RandomnessReferences, FisherLawOfTheHsuTerms) {
    const struct {
        double g, d1, d2, p;
    } cases[] = {
        {1, 1, 1, 0.5000000000000001},
        {0.03, 59, 1, 3.063022958519379e-07},
        {2.5, 10, 20, 0.9610963636581404},
        {0.5, 30, 29, 0.031883845037491865},
        {50, 1, 99, 0.9999999997795977},
        {1e-3, 99, 1, 1.505415221695603e-53},
        {1.7, 500, 500, 0.9999999981312742},
        {0.9, 2999, 1, 0.2919254595417473},
    };
    for (const auto& c : cases)
        EXPECT_NEAR(randomness::FisherCdf(c.g, c.d1, c.d2), c.p, 1e-12 * c.p) << c.g << " " << c.d1 << " " << c.d2;
    EXPECT_EQ(randomness::FisherCdf(0, 3, 4), 0);
}

// Each term as the law text Shift(Scale(D21((n-k)/2,k/2),k/(n-k)),0) read by
// the law parser: equal to the direct law up to the sixteen digits of the
// scale's text.
TEST(RandomnessReferences, HsuTermsAsParsedLawText) {
    const int n = 30;
    const auto text = [](int n, int k) {
        return "Shift(Scale(D21(" + ToString((n - k) * 0.5) + "," + ToString(k * 0.5) + ")," +
               ToString(static_cast<double>(k) / (n - k)) + "),0)";
    };
    EXPECT_EQ(text(30, 1), "Shift(Scale(D21(14.5,0.5),0.03448275862068965),0)");
    for (int k = 1; k < n; ++k) {
        const std::unique_ptr<Distribution> law(ParseDistribution(text(n, k), nullptr));
        ASSERT_NE(law, nullptr) << k;
        for (double g : {0.05, 0.4, 1.0, 2.2, 9.0}) {
            const double direct = randomness::FisherCdf(g, n - k, k);
            EXPECT_NEAR(law->Cdf(g), direct, 1e-13 + 1e-12 * direct) << "k " << k << " g " << g;
        }
    }
}

// Klotz scores: scipy 1.10.1 stats.norm.ppf(r/(n + 1))**2.
TEST(RandomnessReferences, KlotzScoresAreSquaredNormalQuantiles) {
    const struct {
        int r, n;
        double score;
    } cases[] = {
        {1, 10, 1.7826995870276896},   {5, 10, 0.013038281439271224},   {10, 10, 1.7826995870276878},
        {1, 1000, 9.5513703523651},    {500, 1000, 1.5676602594407703e-06}, {2, 3, 0},
    };
    for (const auto& c : cases)
        EXPECT_NEAR(randomness::KlotzScore(c.r, c.n), c.score, 1e-13 * c.score + 1e-300) << c.r << "/" << c.n;
    // The cached scores follow a change of n, back and forth.
    EXPECT_NEAR(StatisticOf("Criterion_RankDispKlotz", {2, 1, 3}), std::sqrt(1.5), 1e-14);
    StatisticOf("Criterion_RankDispKlotz", kNormal60);
    EXPECT_NEAR(StatisticOf("Criterion_RankDispKlotz", {2, 1, 3}), std::sqrt(1.5), 1e-14);
}

// The runs about the median with the group sizes counted from the data:
// statsmodels 0.13.5 sandbox.stats.runs.runstest_1samp(x, cutoff='median',
// correction=False)[0]. The tied samples have 6 of 9 and 9 of 15 values at or
// above the median, not ceil(n/2).
TEST(RandomnessReferences, SerialRunsTestAgainstStatsmodels) {
    const struct {
        std::vector<double> x;
        double z;
    } cases[] = {
        {{5, 4, 6, 2, 7, 5, 2, 7, 6}, 1.6329931618554523},
        {kNormal12, 1.2110601416389966},
        {{3, 1, 4, 1, 5, 9, 2, 6, 5, 3, 5, 8, 9, 7, 9}, -1.2320394258924525},
    };
    for (const auto& c : cases)
        EXPECT_NEAR(StatisticOf("Criterion_WaldWolfowitzSerial", c.x), c.z, 1e-14 * std::fabs(c.z));
}

// Over all arrangements of a small sample, the exact mean and variance of
// the raw statistic standardise it as the criterion does.
template <class Raw>
void ExpectPermutationMoments(const std::string& criterion, std::vector<double> x, Raw raw) {
    const double observed = raw(x);
    const double expected = StatisticOf(criterion, x);
    std::sort(x.begin(), x.end());
    double count = 0, sum = 0, squares = 0;
    do {
        const double r = raw(x);
        count += 1;
        sum += r;
        squares += r * r;
    } while (std::next_permutation(x.begin(), x.end()));
    const double mean = sum / count, variance = squares / count - mean * mean;
    EXPECT_NEAR(expected, (observed - mean) / std::sqrt(variance), 1e-10) << criterion << " n " << x.size();
}

double InversionsByPairs(const std::vector<double>& x) {
    double count = 0;
    for (std::size_t i = 0; i < x.size(); ++i)
        for (std::size_t j = i + 1; j < x.size(); ++j) count += x[i] > x[j];
    return count;
}

double RunsUpAndDown(const std::vector<double>& x) {
    double runs = 1;
    for (std::size_t i = 2; i < x.size(); ++i) runs += (x[i] > x[i - 1]) != (x[i - 1] > x[i - 2]);
    return runs;
}

double CircularProduct(const std::vector<double>& x) {
    double r = x.back() * x.front();
    for (std::size_t i = 0; i + 1 < x.size(); ++i) r += x[i] * x[i + 1];
    return r;
}

TEST(RandomnessReferences, ExactPermutationMomentsOfSmallSamples) {
    const std::vector<double> samples[] = {
        {0.3, 2.9, -1.2, 4.4, 1.0},
        {5.5, 1.25, 3.0, -2.0, 0.5, 7.75},
        {2.5, -1.0, 4.0, 0.25, 6.0, 3.5, 1.5},
        {3.1, 0.2, 9.4, 5.0, 7.3, 1.8, 6.6, 4.2},
    };
    for (const std::vector<double>& x : samples) {
        ExpectPermutationMoments("Criterion_InversionNorm", x, InversionsByPairs);
        ExpectPermutationMoments("Criterion_RunsNorm", x, RunsUpAndDown);
        ExpectPermutationMoments("Criterion_WaldWolfowitzParam", x, CircularProduct);
    }
    // The circular product's moments hold with ties too.
    ExpectPermutationMoments("Criterion_WaldWolfowitzParam", {2.5, -1, 4, 4, 0.5, 3, 7}, CircularProduct);
}

// Ranks: 3, 1, 2 rank as they stand; equal values take consecutive ranks in
// recorded order, as a stable sort by value leaves them; values that are not
// numbers come last.
TEST(RandomnessReferences, RanksInRecordedOrder) {
    const struct {
        std::vector<double> x;
        std::vector<std::int32_t> ranks;
    } cases[] = {
        {{3.0, 1.0, 2.0}, {3, 1, 2}},
        {{1.0, 1.0}, {1, 2}},
        {{2, 1, 2, 0, 1, 2}, {4, 2, 5, 1, 3, 6}},
        {{NAN, 2, NAN, 1}, {3, 2, 4, 1}},
    };
    for (const auto& c : cases) {
        std::vector<std::int32_t> ranks(c.x.size());
        randomness::RanksInRecordedOrder(c.x.data(), static_cast<int>(c.x.size()), ranks.data());
        EXPECT_EQ(ranks, c.ranks);
    }
    // Against a stable sort of (index, value) records, on the heap path too.
    std::mt19937_64 gen(7);
    std::uniform_int_distribution<int> values(0, 30);
    for (int n : {50, 1000}) {
        std::vector<double> x(n);
        for (double& v : x) v = values(gen);
        std::vector<int> order(n);
        for (int i = 0; i < n; ++i) order[i] = i;
        std::stable_sort(order.begin(), order.end(), [&](int a, int b) { return x[a] < x[b]; });
        std::vector<std::int32_t> expected(n), ranks(n);
        for (int p = 0; p < n; ++p) expected[order[p]] = p + 1;
        randomness::RanksInRecordedOrder(x.data(), n, ranks.data());
        EXPECT_EQ(ranks, expected) << n;
    }
}

}  // namespace
