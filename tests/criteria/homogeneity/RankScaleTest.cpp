// The rank tests of scale: Ansari-Bradley, Mood, Siegel-Tukey, Klotz and
// Capon with their normalised forms, Fligner-Killeen and Conover, on the
// small fixtures worked by hand, on random samples against scipy and R or a
// numpy computation of the formula written apart, with their ties, their
// laws and the input they cannot compute.

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <optional>
#include <thread>
#include <vector>

#include "criteria/framework/Criterion_StatisticDistributionBased.h"
#include "criteria/homogeneity/CaponTable.h"
#include "criteria/homogeneity/HomogeneityShape.h"
#include "criteria/homogeneity/RankScaleStatistics.h"
#include "distributions/D9Normal.h"
#include "samples/SamplesRanking.h"
#include "tests/criteria/homogeneity/HomogeneityFixtures.h"

using namespace homtest;

namespace {

constexpr char kAB[] = "Criterion_HomogeneityAnsariBradley";
constexpr char kABNorm[] = "Criterion_HomogeneityAnsariBradleyNorm";
constexpr char kMood[] = "Criterion_HomogeneityMood";
constexpr char kMoodNorm[] = "Criterion_HomogeneityMoodNorm";
constexpr char kST[] = "Criterion_HomogeneitySiegelTukey";
constexpr char kSTNorm[] = "Criterion_HomogeneitySiegelTukeyNorm";
constexpr char kKlotz[] = "Criterion_HomogeneityKlotz";
constexpr char kKlotzNorm[] = "Criterion_HomogeneityKlotzNorm";
constexpr char kCapon[] = "Criterion_HomogeneityCapon";
constexpr char kCaponNorm[] = "Criterion_HomogeneityCaponNorm";
constexpr char kFK[] = "Criterion_HomogeneityFlignerKilleen";
constexpr char kConover[] = "Criterion_HomogeneityConover";

// numpy.random.default_rng(53): normal(size=9), normal(0, 2, size=12),
// normal(0.3, 1.5, size=7), rounded to 4 decimals.
const Values kX = {0.1047, -0.8065, 0.892, -0.9286, -1.1357, 0.5135, 1.3191, 1.2758, 1.3556};
const Values kY = {0.8059, -0.6979, 1.1559, 1.1589, 0.1322, -1.3972, -0.3552, 0.531, -2.3109, -0.7274, -2.434, 3.5513};
const Values kZ = {1.3661, 0.089, 1.7292, 0.5634, -0.5214, 0.3432, 0.103};
// Two samples without ties, sample 1 the smaller.
const Values kEx = {1.1, 3.4, 0.2, 5.5, 2.2}, kEy = {0.7, 4.1, 2.9, 6.3, -1.0, 8.8, 1.9};

double StatisticOf(const char* name, ParametersSet request) { return Create(name)->Statistic(&request); }

TEST(RankScale, TextsTailsAndLaws) {
    const struct {
        const char* key;
        const char* name;
        const char* note;
        bool normalised;
    } rows[] = {
        {kAB, "Критерий Ансари-Бредли", "Критерий Ансари-Бредли", false},
        {kABNorm, "Критерий Ансари-Бредли (Нормированный)", "Критерий Ансари-Бредли (Нормир.)", true},
        {kMood, "Критерий Муда", "Критерий Муда", false},
        {kMoodNorm, "Критерий Муда (Нормированный)", "Критерий Муда (Нормир.)", true},
        {kST, "Критерий Сижела-Тьюки", "Критерий Сижела-Тьюки", false},
        {kSTNorm, "Критерий Сижела-Тьюки (Нормированный)", "Критерий Сижела-Тьюки (Нормир.)", true},
        {kKlotz, "Критерий Клотца", "Критерий Клотца", false},
        {kKlotzNorm, "Критерий Клотца (Нормированный)", "Критерий Клотца (Нормир.)", true},
        {kCapon, "Критерий Кейпена", "Критерий Кейпена", false},
        {kCaponNorm, "Критерий Кейпена (Нормированный)", "Критерий Кейпена (Нормир.)", true},
        {kFK, "Критерий Флигнера-Киллина", "Критерий Флигнера-Киллина", false},
        {kConover, "Критерий Коновера", "Критерий Коновера", true},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.key);
        const std::unique_ptr<CriterionBase> c = Create(row.key);
        ASSERT_NE(c, nullptr);
        EXPECT_EQ(c->info.name, row.name);
        EXPECT_EQ(c->info.filename, row.name);
        EXPECT_EQ(c->info.note, row.note);
        EXPECT_EQ(c->CriticalRegionKind(), kTwoTails);
        auto* byLaw = dynamic_cast<Criterion_StatisticDistributionBased*>(c.get());
        ASSERT_EQ(byLaw != nullptr, row.normalised);
        if (byLaw != nullptr) {
            // The standard normal law for any request, one observation per
            // sample included.
            ParametersSet tiny = Request({{1}, {2}});
            const std::unique_ptr<Distribution> law(byLaw->LimitingLaw(&tiny));
            ASSERT_NE(dynamic_cast<D9*>(law.get()), nullptr);
            EXPECT_DOUBLE_EQ(law->Cdf(0), 0.5);
        }
    }
    // Ansari-Bradley's table member declares the laws as well (two), though
    // it does not read them.
    EXPECT_TRUE(Create(kAB)->declaredParameters.Has(ParamKey::DistributionsList));
    EXPECT_FALSE(Create(kABNorm)->declaredParameters.Has(ParamKey::DistributionsList));
}

TEST(RankScale, JointRanksTieAsSamplesRankingDoes) {
    // Values closer than 1e-7 share their mid-rank, neighbours chaining.
    const std::vector<std::pair<Values, Values>> pairs = {
        {kX, kY},
        {{1, 2, 2, 3}, {2, 5, 0}},
        {{1, 1 + 6e-8, 2}, {1 + 1.2e-7, 3, 1 + 1.8e-7}},
    };
    for (const auto& [a, b] : pairs) {
        ParametersSet request = Request({a, b});
        SamplesRanking reference(*request.Get(ParamKey::SamplesList)->GetSamples());
        reference.Pool();
        PairRanks ranks;
        ASSERT_TRUE(RankFirstTwoSamples(request, ranks));
        EXPECT_EQ(std::optional(ranks.first), reference.Ranks(0));
        EXPECT_EQ(std::optional(ranks.second), reference.Ranks(1));
    }
}

TEST(RankScale, AnsariBradleyMoodKlotzAgainstScipyAndR) {
    // /usr/bin/python3, scipy 1.10.1: scipy.stats.ansari(a, b).statistic and
    // R 4.x ansari.test(a, b)$statistic for A; scipy.stats.mood(smaller,
    // larger) z and R mood.test(a, b)$statistic for Mood's normalised form
    // (untied data; M = z sqrt(V) + E). The normalised Ansari-Bradley, Klotz
    // and Siegel-Tukey values and the raw Klotz K from a numpy computation of
    // their formulas written apart (scipy.stats.rankdata, norm.ppf).
    const struct {
        const char* name;
        Values a, b;
        double expected;
    } rows[] = {
        {kAB, kEx, kEy, 20},
        {kABNorm, kEx, kEy, 0.8206518066482898},  // N = 12, even
        {kMood, kEx, kEy, 41.25},
        {kMoodNorm, kEx, kEy, -0.97455862891520950},
        {kKlotz, kEx, kEy, 1.9305207584748332},
        {kKlotzNorm, kEx, kEy, -1.0950137449868025},
        {kST, kEx, kEy, 40},
        {kSTNorm, kEx, kEy, 1.2179969144117253},
        {kAB, kX, kY, 51},
        {kABNorm, kX, kY, -0.12141669877745251},  // N = 21, odd
        {kAB, kY, kX, -1e100},  // sample 1 scored: tabulated for n1 <= n2 only
        {kABNorm, kY, kX, 0.12141669877745351},
        {kMood, kX, kY, 322},
        {kMoodNorm, kX, kY, -0.10533247838818671},
        {kMoodNorm, kY, kX, -0.10533247838818671},  // the smaller sample, whichever it is
        {kKlotz, kX, kY, 5.8106910735353825},
        {kKlotzNorm, kX, kY, -0.521739306051097},
        {kKlotzNorm, kY, kX, -0.521739306051097},
        {kST, kX, kY, 98},
        {kSTNorm, kX, kY, -0.07106690545187015},
        {kST, kY, kX, -1e100},
        {kSTNorm, kY, kX, 0.07106690545187015},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_NEAR(StatisticOf(row.name, Request({row.a, row.b})), row.expected, 1e-9 * std::fabs(row.expected) + 1e-12);
    }
}

TEST(RankScale, TiesShareMidRanks) {
    // {2, 5, 0} against {1, 2, 2, 3}: the three 2s share rank 4 (N = 7,
    // centre 4). A over sample 1 (ranks 4, 7, 1): 4 + 1 + 1 = 6 (R 4.x
    // ansari.test); Mood and Klotz score the smaller sample, the same one:
    // M = 18, K = Phi^-1(7/8)^2 + Phi^-1(1/8)^2 (scipy.stats.norm.ppf).
    const ParametersSet tied = Request({{2, 5, 0}, {1, 2, 2, 3}});
    EXPECT_NEAR(StatisticOf(kAB, tied), 6, 1e-12);
    EXPECT_NEAR(StatisticOf(kMood, tied), 18, 1e-12);
    EXPECT_NEAR(StatisticOf(kKlotz, tied), 2.6466073938629306, 1e-9);
    // Values closer than 1e-7 are tied: 1 and 1 + 5e-8 share rank 1.5
    // (R ansari.test(c(1, 5), c(1, 2, 3)): 2.5).
    EXPECT_NEAR(StatisticOf(kAB, Request({{1 + 5e-8, 5}, {1, 2, 3}})), 2.5, 1e-12);
    // Siegel-Tukey does not average: on equal values the second sample's
    // observation takes the earlier position ({2} against {2, 5}: position 2,
    // rank 3).
    EXPECT_NEAR(StatisticOf(kST, Request({{2}, {2, 5}})), 3, 1e-12);
}

TEST(RankScale, SiegelTukeyRankMaps) {
    // One value of sample 1 at every position among N: S is the rank of that
    // position. N = 7: 1, 4, 5, 7, 6, 3, 2; N = 8: 1, 4, 5, 8, 7, 6, 3, 2.
    const std::vector<std::vector<double>> maps = {{1, 4, 5, 7, 6, 3, 2}, {1, 4, 5, 8, 7, 6, 3, 2}};
    for (const std::vector<double>& map : maps) {
        const int n = static_cast<int>(map.size());
        Values others;
        for (int i = 1; i < n; ++i) others.push_back(i);
        for (int position = 1; position <= n; ++position) {
            SCOPED_TRACE(position);
            EXPECT_EQ(StatisticOf(kST, Request({{position - 0.5}, others})), map[static_cast<std::size_t>(position - 1)]);
        }
    }
    // n1 = 3 all low: 1 + 4 + 5 = 10; all high: 2 + 3 + 6 = 11.
    EXPECT_EQ(StatisticOf(kST, Request({{1, 2, 3}, {4, 5, 6, 7}})), 10);
    EXPECT_EQ(StatisticOf(kST, Request({{5, 6, 7}, {1, 2, 3, 4}})), 11);
}

TEST(RankScale, CaponTable) {
    // t(r, N) against /usr/bin/python3, scipy.integrate.quad of
    // N C(N - 1, r - 1) z^2 phi(z) Phi(z)^(r-1) (1 - Phi(z))^(N-r): every
    // stored entry is the integral rounded to two decimals (t(2, 16) =
    // 1.824962 is stored as 1.82); a few of them, the symmetry and the zeros.
    const struct {
        int r, n;
        double exact;
    } rows[] = {
        {1, 6, 2.0217390693574186},
        {3, 6, 0.28683366160587653},
        {2, 16, 1.824961797946611},
        {10, 20, 0.08079097507222033},
    };
    for (const auto& row : rows) EXPECT_NEAR(CaponScore(row.r, row.n), std::round(row.exact * 100) / 100, 1e-12);
    EXPECT_EQ(CaponScore(2, 16), 1.82);
    for (int n = kCaponMinN; n <= kCaponMaxN; ++n) {
        double sum = 0;
        for (int r = 1; r <= n; ++r) {
            EXPECT_EQ(CaponScore(r, n), CaponScore(n + 1 - r, n));
            EXPECT_GT(CaponScore(r, n), 0.0);
            sum += CaponScore(r, n);
        }
        EXPECT_NEAR(sum, n, 0.05) << n;  // the exact scores sum to N
        EXPECT_EQ(CaponScore(n + 1, n), 0.0);
    }
    EXPECT_EQ(CaponScore(1, 5), 0.0);
    EXPECT_EQ(CaponScore(1, 21), 0.0);
}

TEST(RankScale, Capon) {
    // kX (9) and kZ (7), N = 16: the smaller kZ scored, whichever its place;
    // a numpy computation of the formula written apart with the stored table.
    EXPECT_NEAR(StatisticOf(kCapon, Request({kX, kZ})), 6.87, 1e-12);
    EXPECT_NEAR(StatisticOf(kCapon, Request({kZ, kX})), 6.87, 1e-12);
    EXPECT_NEAR(StatisticOf(kCaponNorm, Request({kX, kZ})), -0.0599059417553791, 1e-12);
    // {1, 2, 3, 4, 5} against {3, 10}: the tied rank 3.5 reads row 3,
    // t(3, 7) + t(7, 7) = 0.34 + 2.22.
    EXPECT_NEAR(StatisticOf(kCapon, Request({{1, 2, 3, 4, 5}, {3, 10}})), 2.56, 1e-12);
    // N = 20 reads column 20 (all low: t(1..10, 20) sum); N = 21 and N = 5
    // lie outside the table.
    Values low, high;
    for (int i = 0; i < 10; ++i) {
        low.push_back(i);
        high.push_back(100 + i);
    }
    double firstTen = 0;
    for (int r = 1; r <= 10; ++r) firstTen += CaponScore(r, 20);
    EXPECT_NEAR(StatisticOf(kCapon, Request({low, high})), firstTen, 1e-12);
    high.push_back(200);
    for (const char* name : {kCapon, kCaponNorm}) {
        EXPECT_EQ(StatisticOf(name, Request({low, high})), kStatisticNotComputed);
        EXPECT_EQ(StatisticOf(name, Request({{1, 2}, {3, 4, 5}})), kStatisticNotComputed);
    }
}

TEST(RankScale, FlignerKilleen) {
    // /usr/bin/python3, scipy 1.10.1: scipy.stats.fligner(*samples,
    // center='median').statistic; R 4.x fligner.test(list(...))$statistic.
    // {1, 2, 3}, {2, 4, 6}: the two zero deviations share their mid-rank.
    const struct {
        std::vector<Values> samples;
        double expected;
    } rows[] = {
        {{kX, kY, kZ}, 2.8097546723697699},
        {{kX, kY}, 0.5544713810397223},
        {{{1, 2, 3}, {2, 4, 6}}, 1.1296229302332030},
        {{{0.1, -0.8, 0.9, -0.9, -1.1, 0.5, 1.3, 1.3, 1.4},
          {0.8, -0.7, 1.2, 1.2, 0.1, -1.4, -0.4, 0.5, -2.3, -0.7, -2.4, 3.6},
          {1.4, 0.1, 1.7, 0.6, -0.5, 0.3, 0.1}},
         3.127431685597006},  // the random samples rounded to 0.1: many ties
    };
    for (const auto& row : rows) EXPECT_NEAR(StatisticOf(kFK, Request(row.samples)), row.expected, 1e-9 * row.expected);
    EXPECT_NEAR(StatisticOf(kFK, Request({kX})), 0.0, 1e-12);
}

TEST(RankScale, Conover) {
    // A numpy computation of the formula written apart: deviations from each
    // sample's mean as float32, scipy.stats.rankdata, then (T - E) / sqrt(V).
    EXPECT_NEAR(StatisticOf(kConover, Request({kEx, kEy})), -0.970851764064315, 1e-9);
    EXPECT_NEAR(StatisticOf(kConover, Request({kX, kY})), -0.8031418495905062, 1e-9);
    EXPECT_NEAR(StatisticOf(kConover, Request({kY, kX})), 0.8031418495905062, 1e-9);
    // Each sample is centred on its own mean: a shift of one changes nothing.
    Values shifted = kY;
    for (double& v : shifted) v += 7.25;
    EXPECT_NEAR(StatisticOf(kConover, Request({kX, shifted})), -0.8031418495905062, 1e-9);
    // A record of weight 4 is one observation, in the mean as in the ranks.
    auto* list = new std::vector<Sample*>{NewSample(kEx, {4, 1, 1, 1, 1}), NewSample(kEy)};
    ParametersSet weighted;
    weighted.Set(new ParameterSamplesList(ParamKey::SamplesList, list));
    EXPECT_NEAR(StatisticOf(kConover, std::move(weighted)), -0.970851764064315, 1e-9);
    // Deviations 1000 and 1000.00001 are one value in single precision: all
    // four tie, T = 2 * 2.5^2, E = 15, V = 43.
    EXPECT_NEAR(StatisticOf(kConover, Request({{-1000, 1000}, {-1000.00001, 1000.00001}})), -0.3812464258315117, 1e-12);
}

TEST(RankScale, ScoreCachesServeEachThreadItsOwnSize) {
    // Simulation workers run the score tests side by side at different sizes;
    // each must see the scores of its own N.
    const ParametersSet small = Request({kEx, kEy}), large = Request({kX, kY, kZ});
    const double klotz[2] = {StatisticOf(kKlotzNorm, small), StatisticOf(kKlotzNorm, large)};
    const double fligner[2] = {StatisticOf(kFK, small), StatisticOf(kFK, large)};
    std::vector<std::thread> threads;
    std::vector<int> wrong(4, 0);
    for (int t = 0; t < 4; ++t) {
        threads.emplace_back([&, t] {
            const std::unique_ptr<CriterionBase> k = Create(kKlotzNorm), f = Create(kFK);
            for (int i = 0; i < 200; ++i) {
                const int which = (i + t) % 2;
                ParametersSet request = which == 0 ? Request({kEx, kEy}) : Request({kX, kY, kZ});
                wrong[static_cast<std::size_t>(t)] +=
                    k->Statistic(&request) != klotz[which] || f->Statistic(&request) != fligner[which];
            }
        });
    }
    for (std::thread& t : threads) t.join();
    for (int w : wrong) EXPECT_EQ(w, 0);
}

TEST(RankScale, InputThatCannotBeComputed) {
    // A variance that is not positive (one observation per sample, N = 2),
    // an empty sample, fewer than two samples: -1e100, never a verdict.
    const char* pairs[] = {kAB, kABNorm, kMood, kMoodNorm, kST, kSTNorm, kKlotz, kKlotzNorm, kCapon, kCaponNorm, kConover};
    for (const char* name : pairs) {
        SCOPED_TRACE(name);
        EXPECT_EQ(StatisticOf(name, Request({kX})), kStatisticNotComputed);
        EXPECT_EQ(StatisticOf(name, Request({kX, {}})), kStatisticNotComputed);
        EXPECT_EQ(StatisticOf(name, Request({{}, kX})), kStatisticNotComputed);
    }
    for (const char* name : {kABNorm, kMoodNorm, kKlotzNorm}) {
        SCOPED_TRACE(name);
        EXPECT_EQ(StatisticOf(name, Request({{1}, {2}})), kStatisticNotComputed);
    }
    EXPECT_EQ(StatisticOf(kFK, Request({})), kStatisticNotComputed);
    EXPECT_EQ(StatisticOf(kFK, Request({kX, {}})), kStatisticNotComputed);
    EXPECT_EQ(StatisticOf(kFK, Request({{4}})), kStatisticNotComputed);
    EXPECT_EQ(StatisticOf(kFK, Request({{4, 4}, {1, 1}})), kStatisticNotComputed);  // every deviation 0
}

}  // namespace
