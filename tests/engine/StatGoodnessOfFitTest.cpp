// The goodness-of-fit statistics of a Stat, their levels, the report, the
// bootstrap and the Smirnov transform.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <string>

#include "engine/CompositeLimitDistribution.h"
#include "params/GroupingSettings.h"
#include "tests/engine/EngineTestUtil.h"

using namespace enginetest;

namespace {

const std::vector<double> kData = {-0.9563, -0.1982, 1.0928, -1.1764, -1.2035, 1.3812, 1.4982,
                                   2.1178,  0.0054,  1.2425, 0.7892,  0.4616,  1.0924, 0.5324,
                                   2.1779,  0.9763,  -0.3307, 1.101,  1.2314,  -1.7901};

// Own points -1, -0.3, 0.3, 1: five groups.
StatOpt FitOptions(std::vector<double> weights = {0.3, 0.3, 0.1, 0.1, 0.1, 0.1, 0}) {
    StatOpt o = Options(0);
    o.gr_type = 6;
    o.gr_numb_own = 5;
    o.X_set = std::vector<double>{-1, -0.3, 0.3, 1};
    for (int i = 0; i < 7; ++i) o.W[i] = weights[static_cast<std::size_t>(i)];
    o.Nik = 0;
    o.GenTestDistr = 0;
    o.NumberSamples = 50;
    o.MaxSampleSize = 200;
    o.significance = 0.01;
    o.DoSmirnovTransform = 0;
    return o;
}

std::unique_ptr<Distribution> Fixed(double mean, double sd) { return Normal(mean, sd, 0); }

// Keeps the echo option and the table folder of one test.
class GoodnessOfFit : public ::testing::Test {
protected:
    void SetUp() override {
        echo_ = GlobalOptions.Echo;
        method_ = GlobalOptions.EstimateMethod;
        GlobalOptions.EstimateMethod = 0;
        folder_ = (std::filesystem::current_path() / "gof-table").string() + "/";
        std::filesystem::create_directories(folder_);
        SetCompositeLimitDistributionFolder(folder_);
    }
    void TearDown() override {
        GlobalOptions.Echo = echo_;
        GlobalOptions.EstimateMethod = method_;
        std::filesystem::remove_all(folder_);
        SetCompositeLimitDistributionFolder("");
    }
    void WriteTable(const char* text) {
        std::FILE* f = std::fopen((folder_ + kCompositeLimitDistributionsFile).c_str(), "wb");
        std::fputs(text, f);
        std::fclose(f);
        ReloadCompositeLimitDistributions();
    }
    std::size_t LogSize() const { return sampletest::LogText().size(); }

    int echo_ = 1;
    int method_ = 0;
    std::string folder_;
};

}  // namespace

TEST_F(GoodnessOfFit, SimpleHypothesisOnExactDataAgreesWithScipyAndGoftest) {
    // x drawn by numpy default_rng(60), N(0.2, 1.1), 4 decimals; hypothesis N(0, 1).
    // scipy.stats.kstest: D = 0.3355420900208317, D+ = 0.030539655036283087; Kolmogorov
    // (6 N D + 1)/(6 sqrt N) = 1.5378576448228634, kstwobign.sf = 0.01765271331477455; Smirnov
    // (6 N D+ + 1)^2/(9 N) = 0.12088873798274667, chi2.sf(S, 2) = 0.9413461355967794.
    // R goftest: cvm.test 0.673119580806346, 1 - pCvM(n = Inf) = 0.014806564361892; ad.test
    // 3.72807023444967, 1 - pAD(n = Inf, fast = FALSE) = 0.0118484969122951.
    // scipy.stats.power_divergence of counts (3, 2, 2, 4, 9) against 20 p over the points
    // -1, -0.3, 0.3, 1: Pearson 13.687087070980759 (chi2.sf 4 df 0.008363712916836722),
    // likelihood ratio 10.894881495765123 (0.02777115243934584). Weighted with the default
    // weights: P = 0.10940585062542887.
    auto sample = Exact(kData);
    auto law = Fixed(0, 1);
    StatOpt o = FitOptions();
    auto stat = MakeStat(*sample, *law, o);
    LogConfig log;
    stat->logConfig = &log;
    stat->ComputeGroupBoundaries();
    const std::size_t from = LogSize();
    EXPECT_EQ(stat->TestGoodnessOfFit(), 1);
    const double expected[6][2] = {{10.894881495765123, 0.02777115243934584}, {13.687087070980759, 0.008363712916836722},
                                   {1.5378576448228634, 0.01765271331477455}, {0.12088873798274667, 0.9413461355967794},
                                   {0.673119580806346, 0.014806564361892},    {3.72807023444967, 0.0118484969122951}};
    for (int i = 0; i < 6; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(stat->statistics[i][0], stat->statistics[i][1]);
        EXPECT_NEAR(stat->statistics[i][0], expected[i][0], 1e-12 * expected[i][0]);
        // KolmogorovCdf sums its series to terms of 1e-7 (about 1e-8 off), the others to 1e-9.
        EXPECT_NEAR(stat->levels[i][0], expected[i][1], i == 2 ? 2e-8 : 2e-9);
        EXPECT_EQ(stat->levels[i][0], stat->levels[i][1]);
    }
    EXPECT_NEAR(static_cast<double>(stat->WeightedSignificance()), 0.10940585062542887, 2e-9);
    EXPECT_EQ(sampletest::LogCount("Проверка гипотез о согласии", from), 1);
    EXPECT_EQ(sampletest::LogCount("Простая гипотеза", from), 1);
    EXPECT_EQ(sampletest::LogCount("P>a: гипотеза о согласии НЕ ОТВЕРГАЕТСЯ", from), 1);

    // P equal to a: not rejected; just above P: rejected.
    stat->significance = static_cast<double>(stat->WeightedSignificance());
    EXPECT_EQ(stat->TestGoodnessOfFit(), 1);
    stat->significance = std::nextafter(stat->significance, 1.0);
    const std::size_t again = LogSize();
    EXPECT_EQ(stat->TestGoodnessOfFit(), 0);
    EXPECT_EQ(sampletest::LogCount("P<a: гипотеза о согласии ОТВЕРГАЕТСЯ", again), 1);
}

TEST_F(GoodnessOfFit, LevelsWithoutAValueLeaveTheMeanAndAreNamed) {
    auto sample = Exact(kData);
    auto law = Fixed(0, 1);
    LogConfig log;
    // Renyi on an exact sample has no level: the mean is Kolmogorov's alone.
    {
        auto stat = MakeStat(*sample, *law, FitOptions({0, 0, 0.5, 0, 0, 0, 0.5}));
        stat->logConfig = &log;
        stat->ComputeGroupBoundaries();
        const std::size_t from = LogSize();
        EXPECT_EQ(stat->TestGoodnessOfFit(), 1);
        EXPECT_EQ(stat->notComputed[6], 1);
        EXPECT_DOUBLE_EQ(static_cast<double>(stat->WeightedSignificance()), stat->levels[2][0]);
        EXPECT_EQ(sampletest::LogCount("Вероятность согласия по статистике Реньи не вычислена", from), 1);
    }
    // One group: too few degrees of freedom; with nothing else weighted, no verdict.
    {
        StatOpt o = FitOptions({0.5, 0.5, 0, 0, 0, 0, 0});
        o.gr_numb_own = 1;
        o.X_set.reset();
        auto stat = MakeStat(*sample, *law, o);
        stat->logConfig = &log;
        ASSERT_EQ(stat->Groups(), 1);
        stat->ComputeGroupBoundaries();
        const std::size_t from = LogSize();
        EXPECT_EQ(stat->TestGoodnessOfFit(), -1);
        EXPECT_EQ(sampletest::LogCount("Ошибка! Число степеней свободы равно", from), 1);
        EXPECT_EQ(sampletest::LogCount("вывод о согласии не делается", from), 1);
        EXPECT_EQ(sampletest::LogCount("P>a", from), 0);
    }
}

TEST_F(GoodnessOfFit, ChiSquareCorners) {
    // A group of probability 0 holding observations: both statistics 1e100.
    auto law = Fixed(0, 1);
    auto far = Exact({-0.5, 0.5, 40.0});
    StatOpt o = FitOptions({0.5, 0.5, 0, 0, 0, 0, 0});
    o.X_set = std::vector<double>{-1, 0, 1, 39};
    auto stat = MakeStat(*far, *law, o);
    stat->ComputeGroupBoundaries();
    stat->ComputeChiSquareStatistics();
    EXPECT_EQ(stat->statistics[0][0], 1e100);
    EXPECT_EQ(stat->statistics[1][1], 1e100);
    // An empty group of positive probability adds N p to Pearson and nothing to the ratio:
    // scipy.stats.power_divergence([0, 20], 20 * [0.5, 0.5]) = 20 and 2 * 20 * ln 2.
    auto right = Exact(std::vector<double>(20, 0.5));
    StatOpt half = FitOptions({0.5, 0.5, 0, 0, 0, 0, 0});
    half.gr_numb_own = 2;
    half.X_set = std::vector<double>{0};
    auto hs = MakeStat(*right, *law, half);
    hs->ComputeGroupBoundaries();
    hs->ComputeChiSquareStatistics();
    EXPECT_NEAR(hs->statistics[1][0], 20, 1e-12);
    EXPECT_NEAR(hs->statistics[0][0], 40 * std::log(2.0), 1e-12);
    // With Nikulin's correction and k >= 2 the Pearson level takes k - 1 degrees of freedom
    // even where k - m - 1 < 1, and no error is logged.
    auto fitted = Normal(0.5, 1);
    StatOpt nik = half;
    nik.Nik = 1;
    auto ns = MakeStat(*right, *fitted, nik);
    LogConfig log;
    ns->logConfig = &log;
    ns->ComputeGroupBoundaries();
    const std::size_t from = LogSize();
    ns->TestGoodnessOfFit();
    EXPECT_EQ(sampletest::LogCount("Число степеней свободы", from), 0);
    EXPECT_EQ(ns->notComputed[0], 1);  // the ratio: 2 - 2 - 1 < 1
}

namespace {

// Every placement of every unit of weight in the groups its record meets.
void BruteForce(const Sample& s, const std::vector<double>& b, const std::vector<double>& p,
                double out[2][2]) {
    const int k = static_cast<int>(p.size());
    std::vector<std::pair<int, int>> units;  // range of groups
    auto group = [&](double x, bool closedAbove) {
        int g = 0;
        while (g < k - 1 && (closedAbove ? x > b[static_cast<std::size_t>(g)] : x >= b[static_cast<std::size_t>(g)])) ++g;
        return g;
    };
    for (int i = 0; i < s.Count(); ++i) {
        const Observation r = s.xi(i);
        const int lo = group(r.left, false);
        const int hi = r.left == r.right ? lo : group(r.right, true);
        for (std::int64_t u = 0; u < r.weight; ++u) units.emplace_back(lo, hi);
    }
    const double N = static_cast<double>(units.size());
    out[0][0] = out[1][0] = 1e300;
    out[0][1] = out[1][1] = -1e300;
    std::vector<int> counts(static_cast<std::size_t>(k));
    std::function<void(std::size_t)> place = [&](std::size_t u) {
        if (u == units.size()) {
            double X = 0, L = 0;
            for (int j = 0; j < k; ++j) {
                const double n = counts[static_cast<std::size_t>(j)], e = N * p[static_cast<std::size_t>(j)];
                X += (n - e) * (n - e) / p[static_cast<std::size_t>(j)];
                if (n > 0) L += n * std::log(n / e);
            }
            X /= N;
            L *= 2;
            out[0][0] = std::min(out[0][0], L);
            out[0][1] = std::max(out[0][1], L);
            out[1][0] = std::min(out[1][0], X);
            out[1][1] = std::max(out[1][1], X);
            return;
        }
        for (int g = units[u].first; g <= units[u].second; ++g) {
            ++counts[static_cast<std::size_t>(g)];
            place(u + 1);
            --counts[static_cast<std::size_t>(g)];
        }
    };
    place(0);
}

}  // namespace

TEST_F(GoodnessOfFit, ChiSquareBoundsOfCensoredDataEqualEveryPlacement) {
    const double inf = 1e100;
    const std::vector<std::vector<Observation>> samples = {
        {Observation(1, -0.5, -0.5, 2), Observation(2, 0.4, inf, 2), Observation(3, -inf, -0.8, 1),
         Observation(4, -0.2, 0.7, 1)},
        {Observation(1, 1.2, inf, 3), Observation(2, -1.5, 0.5, 2), Observation(3, 0.1, 0.1, 1)},
        {Observation(1, -inf, 0.0, 2), Observation(2, -0.9, 1.3, 2), Observation(3, 0.35, inf, 1),
         Observation(4, 2.0, 2.0, 1)},
    };
    auto law = Fixed(0.1, 1.2);
    for (std::size_t c = 0; c < samples.size(); ++c) {
        SCOPED_TRACE(c);
        auto sample = MakeSample(samples[c]);
        StatOpt o = FitOptions({0.5, 0.5, 0, 0, 0, 0, 0});
        auto stat = MakeStat(*sample, *law, o);
        stat->ComputeGroupBoundaries();
        stat->ComputeChiSquareStatistics();
        std::vector<double> b(stat->Boundaries(), stat->Boundaries() + 4);
        std::vector<double> p(stat->probabilities.begin(), stat->probabilities.begin() + 5);
        double brute[2][2];
        BruteForce(*sample, b, p, brute);
        for (int i = 0; i < 2; ++i)
            for (int e = 0; e < 2; ++e) EXPECT_NEAR(stat->statistics[i][e], brute[i][e], 1e-12 * brute[i][e]);
        EXPECT_LT(stat->statistics[1][0], stat->statistics[1][1]);
    }
}

TEST_F(GoodnessOfFit, IntervalPairsAndRenyiOfCensoredSamples) {
    const double inf = 1e100;
    auto law = Fixed(0.2, 1.1);
    // Renyi, computed in numpy by the walk over the centres: right-censored (type 5), the
    // exact values below and 4 censored at 1.5: 2.0932585622394715; left-censored (type 4),
    // 3 censored at -1 and the exact values: 0.35661440680770046.
    std::vector<Observation> right;
    int order = 1;
    for (double x : {-0.9563, -0.1982, 1.0928, -1.1764, -1.2035, 1.3812, 0.0054, 1.2425, 0.7892, 0.4616})
        right.emplace_back(order++, x, x, 1);
    right.emplace_back(order, 1.5, inf, 4);
    std::vector<Observation> left;
    order = 1;
    left.emplace_back(order++, -inf, -1.0, 3);
    for (double x : {-0.1982, 1.0928, 1.3812, 0.0054, 1.2425, 0.7892, 0.4616, -0.3307})
        left.emplace_back(order++, x, x, 1);
    struct Case {
        std::vector<Observation> records;
        int type;
        double renyi;
    };
    for (const Case& c : {Case{right, 5, 2.0932585622394715}, Case{left, 4, 0.35661440680770046}}) {
        SCOPED_TRACE(c.type);
        auto sample = MakeSample(c.records, c.type);
        auto stat = MakeStat(*sample, *law, FitOptions({0.1, 0.1, 0.1, 0.1, 0.1, 0.1, 0.4}));
        stat->ComputeGroupBoundaries();
        EXPECT_EQ(stat->TestGoodnessOfFit() >= 0, true);
        EXPECT_NEAR(stat->statistics[6][0], c.renyi, 1e-12);
        EXPECT_EQ(stat->notComputed[6], 0);
        for (int i = 0; i < 6; ++i) EXPECT_LE(stat->statistics[i][0], stat->statistics[i][1]) << i;
        EXPECT_LT(stat->statistics[4][0], stat->statistics[4][1]);
    }
}

// A grouped sample, of type 3 or 11, keeps its own eight groups whatever
// grouping the options ask for, and Pearson's level at the grouped
// maximum-likelihood estimate of a normal law takes k - 1 - m = 5 degrees of
// freedom. /usr/bin/python3, scipy 1.10.1: Nelder-Mead then BFGS (gtol
// 1e-13) on -sum(f log(F(b) - F(a))) over (mu, log sigma) gives mu
// -0.08688129718424638, sigma 0.8197664377969165, and there
// sum((f - N p)^2 / (N p)) = 0.5611990669057871, chi2.sf(., 5) =
// 0.9897107693372953. Rscript (R 4.2.2), optim BFGS, Nelder-Mead, BFGS with
// reltol 1e-16 on the same likelihood, pchisq(X2, 5, lower.tail = FALSE):
// mu -0.0868813029600843, sigma 0.819766460138827, X2 0.561199068290813,
// p 0.989710769278808.
TEST_F(GoodnessOfFit, PearsonOnAGroupedSampleTakesKMinusOneMinusMDegrees) {
    const double b[] = {-1.5, -1, -0.5, 0, 0.5, 1, 1.5};
    const double f[] = {4, 9, 17, 26, 21, 13, 7, 3};
    Sample grouped(b, f, 8);
    std::vector<Observation> records;
    for (int i = 0; i < grouped.Count(); ++i) records.push_back(grouped.xi(i));
    auto widened = MakeSample(records, SampleType::Groupx);  // no errors: the same groups
    for (Sample* sample : {&grouped, widened.get()}) {
        SCOPED_TRACE(sample->Type());
        auto law = Normal(0, 1);
        StatOpt o = FitOptions({0, 1, 0, 0, 0, 0, 0});
        o.gr_type = GR_EFG;
        o.gr_numb = 5;
        auto stat = MakeStat(*sample, *law, o);
        EXPECT_EQ(stat->groupType, GR_NONE);
        EXPECT_EQ(stat->groupCount, 8);
        stat->Estimate();
        EXPECT_NEAR(law->GetParameter(esttest::kShift), -0.08688129718424638, 1e-6);
        EXPECT_NEAR(law->GetParameter(esttest::kScale), 0.8197664377969165, 1e-6);
        stat->ComputeGroupBoundaries();
        stat->TestGoodnessOfFit();
        ASSERT_EQ(stat->notComputed[1], 0);
        EXPECT_NEAR(stat->statistics[1][0], 0.5611990669057871, 1e-5);
        EXPECT_NEAR(stat->levels[1][0], 0.9897107693372953, 1e-6);
    }
}

TEST_F(GoodnessOfFit, CompositeHypothesisWithATable) {
    // The Cramer-von Mises-Smirnov law of the table: gamma (2.5, scale 0.05); at the
    // statistic 0.673119580806346, R pgamma(S, 2.5, scale = 0.05, lower.tail = FALSE) =
    // 5.89988318950159e-05.
    WriteTable("<?xml version=\"1.0\" encoding=\"windows-1251\"?>\n<NPCS><KramMisSmir><OMP><Нормальное>"
               "<Both>Shift(Scale(D19(2.5),0.05),0)</Both></Нормальное></OMP></KramMisSmir></NPCS>");
    auto sample = Exact(kData);
    auto law = Normal(0, 1);  // both flagged estimated, values as given
    LogConfig log;
    auto stat = MakeStat(*sample, *law, FitOptions({0.5, 0, 0.2, 0, 0.3, 0, 0}));
    stat->logConfig = &log;
    stat->ComputeGroupBoundaries();
    GlobalOptions.Echo = 1;
    std::size_t from = LogSize();
    stat->TestGoodnessOfFit();
    EXPECT_NEAR(stat->levels[4][0], 5.89988318950159e-05, 1e-12);
    EXPECT_EQ(sampletest::LogCount("Сложная гипотеза", from), 1);
    EXPECT_EQ(sampletest::LogCount("Cтатистика Крамера-Мизеса-Смирнова подчиняется распределению ", from), 1);
    // Kolmogorov has no entry: its value in the log, no level, out of the mean.
    EXPECT_EQ(sampletest::LogCount("Статистика Колмогорова равна ", from), 1);
    EXPECT_EQ(stat->notComputed[2], 1);
    EXPECT_NEAR(static_cast<double>(stat->WeightedSignificance()),
                (0.5 * stat->levels[0][0] + 0.3 * stat->levels[4][0]) / 0.8, 1e-15);

    // Echo off: the law is not named, the values still are.
    GlobalOptions.Echo = 0;
    from = LogSize();
    stat->TestGoodnessOfFit();
    EXPECT_EQ(sampletest::LogCount("подчиняется распределению", from), 0);
    EXPECT_EQ(sampletest::LogCount("Статистика Колмогорова равна ", from), 1);
    EXPECT_EQ(sampletest::LogCount("Критерий Колмогорова...", from), 0);
    EXPECT_NEAR(stat->levels[4][0], 5.89988318950159e-05, 1e-12);
}

TEST_F(GoodnessOfFit, BootstrapCountsLowerAndUpperApart) {
    std::vector<Observation> records;
    const double inf = 1e100;
    for (std::size_t i = 0; i < kData.size(); ++i) {
        const double x = kData[i];
        if (i % 3 == 0)
            records.emplace_back(static_cast<std::int32_t>(i + 1), x - 0.4, x + 0.4, 1);
        else
            records.emplace_back(static_cast<std::int32_t>(i + 1), x, x, 1);
    }
    records.emplace_back(30, 2.0, inf, 2);
    auto sample = MakeSample(records);
    auto law = Normal(0.3, 1.1);
    StatOpt o = FitOptions({0, 0, 0.5, 0, 0.5, 0, 0});
    o.GenTestDistr = 1;
    o.NumberSamples = 50;
    o.MaxSampleSize = 15;
    LogConfig log;
    auto stat = MakeStat(*sample, *law, o);
    stat->logConfig = &log;
    stat->Estimate();
    const double shift = law->GetParameter(esttest::kShift), scale = law->GetParameter(esttest::kScale);
    stat->ComputeGroupBoundaries();
    GlobalOptions.Echo = 1;
    const std::size_t from = LogSize();
    stat->TestGoodnessOfFit();
    EXPECT_EQ(sampletest::LogCount("Статистика Колмогорова равна [", from), 1);
    for (int i : {2, 4}) {
        SCOPED_TRACE(i);
        EXPECT_EQ(stat->notComputed[i], 0);
        EXPECT_LT(stat->statistics[i][0], stat->statistics[i][1]);
        // Counted against the lower and the upper value apart: at least as many above the lower.
        EXPECT_GE(stat->levels[i][0], stat->levels[i][1]);
        for (double level : stat->levels[i]) EXPECT_DOUBLE_EQ(level * 50, std::round(level * 50));
    }
    EXPECT_GT(stat->levels[2][0], 0);
    EXPECT_LT(stat->levels[2][1], 1);
    // Everything as before the bootstrap.
    EXPECT_EQ(stat->sample, sample.get());
    EXPECT_EQ(law->GetParameter(esttest::kShift), shift);
    EXPECT_EQ(law->GetParameter(esttest::kScale), scale);
    EXPECT_EQ(GlobalOptions.Echo, 1);
    const double kolmogorov[2] = {stat->statistics[2][0], stat->statistics[2][1]};
    stat->ComputeKolmogorovSmirnov();
    EXPECT_EQ(stat->statistics[2][0], kolmogorov[0]);
    EXPECT_EQ(stat->statistics[2][1], kolmogorov[1]);
}

TEST_F(GoodnessOfFit, SmirnovTransformOfAWeightedSample) {
    auto sample = MakeSample({Observation(1, 0.5, 0.5, 3), Observation(2, -1.0, -1.0, 1), Observation(3, 0.0, 1.0, 2)});
    auto law = Fixed(0, 1);
    StatOpt o = FitOptions({0, 0, 1, 0, 0, 0, 0});
    o.DoSmirnovTransform = 1;
    LogConfig log;
    auto stat = MakeStat(*sample, *law, o);
    stat->logConfig = &log;
    stat->ComputeGroupBoundaries();
    const std::vector<double> boundaries = stat->boundaries;
    const std::size_t from = LogSize();
    stat->TestGoodnessOfFit();
    EXPECT_EQ(sampletest::LogCount("Преобразование Смирнова выполнено.", from), 1);
    // The Stat is back on its own sample, law and boundaries; the transform stays owned.
    EXPECT_EQ(stat->sample, sample.get());
    EXPECT_EQ(stat->law, law.get());
    EXPECT_EQ(stat->boundaries, boundaries);
    ASSERT_NE(stat->transformedSample, nullptr);
    const Sample& t = *stat->transformedSample;
    ASSERT_EQ(t.Count(), 6);
    EXPECT_EQ(t.Volume(), 6);
    EXPECT_EQ(t.Type(), 0);
    // scipy.stats.norm.cdf(-1) = 0.15865525393145707, cdf(0.5) = 0.6914624612740131, cdf(1) =
    // 0.8413447460685429.
    std::vector<double> values;
    for (int i = 0; i < 6; ++i) {
        EXPECT_EQ(t.OrderedXa(i), t.OrderedXb(i));
        values.push_back(t.OrderedXa(i));
    }
    EXPECT_NEAR(values[0], 0.15865525393145707, 1e-15);
    int atHalf = 0, inside = 0;
    for (int i = 1; i < 6; ++i) {
        if (std::fabs(values[static_cast<std::size_t>(i)] - 0.6914624612740131) < 1e-15)
            ++atHalf;
        else if (values[static_cast<std::size_t>(i)] >= 0.5 && values[static_cast<std::size_t>(i)] <= 0.8413447460685429)
            ++inside;
    }
    EXPECT_EQ(atHalf, 3);
    EXPECT_EQ(inside, 2);
}

TEST_F(GoodnessOfFit, LevelRules) {
    // 8.1 and 8.2: a likelihood-ratio sum that rounds below 0 counts as 0, level 1; counts
    // exactly N p (20 values, 10 each side of the median) give Pearson 0 as well.
    // 8.3: a level from a limiting law not above 1e-7 is 0 (N(5, 1) for data around 0).
    // 8.4 without a table and without simulation: no level, out of the mean.
    struct Case {
        const char* name;
        std::vector<double> data;
        double mean;
        int estimated;
        int index;
        double level;     // expected level, or -1 for none
    };
    std::vector<double> halves;
    for (int i = 0; i < 10; ++i) {
        halves.push_back(-0.1 - 0.1 * i);
        halves.push_back(0.1 + 0.1 * i);
    }
    const Case cases[] = {
        {"ratio at 0", halves, 0, 0, 0, 1},
        {"Pearson at 0", halves, 0, 0, 1, 1},
        {"Kolmogorov floor", kData, 5, 0, 2, 0},
        {"Anderson-Darling floor", kData, 5, 0, 5, 0},
        {"composite without table", kData, 0, 1, 4, -1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto sample = Exact(c.data);
        auto law = Normal(c.mean, 1, c.estimated);
        std::vector<double> weights(7, 0.0);
        weights[static_cast<std::size_t>(c.index)] = 1;
        StatOpt o = FitOptions(weights);
        o.gr_numb_own = 2;
        o.X_set = std::vector<double>{0};
        if (c.index > 1) {
            o.gr_numb_own = 5;
            o.X_set = std::vector<double>{-1, -0.3, 0.3, 1};
        }
        auto stat = MakeStat(*sample, *law, o);
        stat->ComputeGroupBoundaries();
        const int verdict = stat->TestGoodnessOfFit();
        if (c.level < 0) {
            EXPECT_EQ(stat->notComputed[c.index], 1);
            EXPECT_EQ(verdict, -1);
        } else {
            EXPECT_GE(stat->statistics[c.index][0], 0);
            EXPECT_EQ(stat->levels[c.index][0], c.level);
        }
    }
}

TEST_F(GoodnessOfFit, AFailedSmirnovTransformEndsTheCheck) {
    // One record per unit of weight cannot be had for more than 2^31 - 1 units.
    auto sample = MakeSample({Observation(1, 0.5, 0.5, 3000000000LL), Observation(2, -1.0, -1.0, 1)});
    auto law = Fixed(0, 1);
    StatOpt o = FitOptions({0, 0, 1, 0, 0, 0, 0});
    o.DoSmirnovTransform = 1;
    LogConfig log;
    auto stat = MakeStat(*sample, *law, o);
    stat->logConfig = &log;
    stat->ComputeGroupBoundaries();
    const std::vector<double> boundaries = stat->boundaries;
    const std::size_t from = LogSize();
    EXPECT_EQ(stat->TestGoodnessOfFit(), -1);
    EXPECT_EQ(sampletest::LogCount("Недостаточно памяти", from), 1);
    EXPECT_EQ(sampletest::LogCount("проверка гипотезы о согласии прекращена", from), 1);
    EXPECT_EQ(stat->statistics[2][0], 1e100);
    EXPECT_EQ(stat->sample, sample.get());
    EXPECT_EQ(stat->law, law.get());
    EXPECT_EQ(stat->boundaries, boundaries);
}

namespace {

// The standard normal law, counting the calls of its distribution function.
class CountingNormal : public D9 {
public:
    double Cdf(double x) const override {
        ++calls;
        return D9::Cdf(x);
    }
    mutable int calls = 0;
};

}  // namespace

TEST_F(GoodnessOfFit, KolmogorovAsksTheLawOncePerPoint) {
    // Exact records put both bound orders on the same points; intervals need both.
    struct Case {
        const char* name;
        std::vector<Observation> records;
        int bounds;  // calls for the statistics and the optimist and pessimist distances
        int centre;  // calls for the distance at the centres
    };
    const Case cases[] = {
        {"exact", {{1, -0.4, -0.4, 2}, {2, 0.1, 0.1, 1}, {3, 1.3, 1.3, 3}, {4, 0.1, 0.1, 1}, {5, -2, -2, 1}}, 5, 5},
        {"interval", {{1, -0.4, 0.2, 2}, {2, 0.1, 0.5, 1}, {3, 1.3, 1.8, 3}, {4, -0.6, 0.1, 1}, {5, -2, -1, 1}}, 10, 5},
    };
    for (const Case& c : cases) {
        auto sample = MakeSample(c.records, c.bounds == 5 ? 0 : 1);
        CountingNormal law;
        auto stat = MakeStat(*sample, law, FitOptions({0, 0, 1, 1, 0, 0, 0}));
        auto calls = [&](const std::function<void()>& run) {
            law.calls = 0;
            run();
            return law.calls;
        };
        EXPECT_EQ(calls([&] { stat->ComputeKolmogorovSmirnov(); }), c.bounds) << c.name;
        EXPECT_EQ(calls([&] { stat->KolmogorovDistanceOptimist(); }), c.bounds) << c.name;
        EXPECT_EQ(calls([&] { stat->KolmogorovDistancePessimist(); }), c.bounds) << c.name;
        EXPECT_EQ(calls([&] { stat->KolmogorovDistanceCentre(); }), c.centre) << c.name;
    }
}
