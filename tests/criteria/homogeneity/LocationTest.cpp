// The tests of location: the two-sample rank tests, the k-sample rank tests
// and the parametric tests of means, on the small fixtures worked by hand and
// on random samples against scipy and R; their laws and their thresholds.

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <vector>

#include "criteria/framework/Criterion_StatisticDistributionBased.h"
#include "criteria/homogeneity/HomogeneityShape.h"
#include "distributions/D21BetaSecondKind.h"
#include "distributions/D9Normal.h"
#include "distributions/D99Kolmogorov.h"
#include "distributions/DScale.h"
#include "distributions/DShift.h"
#include "distributions/DStudent.h"
#include "params/ScalarParameters.h"
#include "tests/criteria/homogeneity/HomogeneityFixtures.h"

using namespace homtest;

namespace {

constexpr char kU[] = "Criterion_HomogeneityUMannWhitney";
constexpr char kMWW[] = "Criterion_HomogeneityUMannWhitneyWilcoxon";
constexpr char kW[] = "Criterion_HomogeneityWilcoxonRange";
constexpr char kWNorm[] = "Criterion_HomogeneityWilcoxonRangeNorm";
constexpr char kVdW[] = "Criterion_HomogeneityVanDerWaerden";
constexpr char kVdWNorm[] = "Criterion_HomogeneityVanDerWaerdenNorm";
constexpr char kFYTH[] = "Criterion_HomogeneityFisheraIeitsaTerriGefdinga";
constexpr char kFYTHNorm[] = "Criterion_HomogeneityFisheraIeitsaTerriGefdingaNorm";
constexpr char kKW[] = "Criterion_HomogeneityKruskalWallis";
constexpr char kKVdW[] = "Criterion_HomogeneityVanDerVardenaMn";
constexpr char kKnown[] = "Criterion_HomogeneityKnownDispersion";
constexpr char kStudent[] = "Criterion_HomogeneityUnknownEqualDispersion";
constexpr char kWelch[] = "Criterion_HomogeneityUnknownDifferentDispersion";
constexpr char kF[] = "Criterion_HomogeneityFisherEqualDispersion";
constexpr char kIncertitude[] = "Criterion_HomogeneityIncertitude";

// numpy.random.default_rng(51): normal(size=8), normal(0.5, 1.5, size=11),
// normal(size=6), rounded to 4 decimals.
const Values kX = {-0.5751, -0.6221, 0.0803, 1.2525, -0.3239, -1.1016, -0.7987, 1.7775};
const Values kY = {-0.0256, -1.2754, 0.0466, 0.9474, 0.9307, 3.2945, 0.2129, -1.8185, 2.7633, 0.9305, 0.95};
const Values kZ = {-0.679, -1.0356, 1.5808, -1.5177, -0.6201, -1.1469};

double StatisticOf(const char* name, ParametersSet request) { return Create(name)->Statistic(&request); }

std::unique_ptr<Distribution> LawOf(const char* name, ParametersSet request) {
    const std::unique_ptr<CriterionBase> c = Create(name);
    return std::unique_ptr<Distribution>(dynamic_cast<Criterion_StatisticDistributionBased&>(*c).LimitingLaw(&request));
}

ParametersSet Sized(int n1, int n2) {
    Values a(static_cast<std::size_t>(n1)), b(static_cast<std::size_t>(n2));
    for (int i = 0; i < n1; ++i) a[static_cast<std::size_t>(i)] = i * 0.37;
    for (int i = 0; i < n2; ++i) b[static_cast<std::size_t>(i)] = i * 0.41 + 0.05;
    return Request({a, b});
}

ParametersSet WithLists(std::vector<Values> samples, std::vector<double> means, std::vector<double> sds,
                        bool normalLaws = true) {
    ParametersSet request = Request(samples);
    request.Set(NewParameterVectorDouble(ParamKey::MeanList, new std::vector<double>(std::move(means))));
    request.Set(NewParameterVectorDouble(ParamKey::DispersionList, new std::vector<double>(std::move(sds))));
    if (normalLaws) SetLaws(request, {new D9, new D9});
    return request;
}

TEST(TwoSampleRanks, TextsAndTails) {
    const struct {
        const char* key;
        const char* name;
        const char* full;
        const char* note;
        int tail;
    } rows[] = {
        {kU, "U-критерий Манна-Уитни", "U-критерий Манна-Уитни", "U-критерий Манна-Уитни", kAbsoluteTail},
        {kMWW, "Критерий Манна-Уитни-Уилкоксона", "Критерий Манна-Уитни-Уилкоксона",
         "Критерий Манна-Уитни-Уилкоксона", kTwoTails},
        {kW, " Ранговый знаковый критерий Уилкоксона ", " Ранговый знаковый критерий Уилкоксона ",
         " Ранговый знаковый критерий Уилкоксона ", kAbsoluteTail},
        {kWNorm, " Ранговый знаковый критерий Уилкоксона (нормированный) ",
         " Ранговый знаковый критерий Уилкоксона (нормированный)",
         " Ранговый знаковый критерий Уилкоксона (нормарованный) ", kAbsoluteTail},
        {kVdW, "Критерий Ван дер Вардена", "Критерий Ван дер Вардена", "Критерий Ван дер Вардена", kTwoTails},
        {kVdWNorm, "Критерий Ван дер Вардена (Нормированный)", "Критерий Ван дер Вардена (Нормированный)",
         "Критерий Ван дер Вардена (Нормир.)", kTwoTails},
        {kFYTH, "Критерий Фишера-Йейтса-Терри-Гёфдинга", "Критерий Фишера-Йейтса-Терри-Гёфдинга",
         "Критерий Фишера-Йейтса-Терри-Гёфдинга", kTwoTails},
        {kFYTHNorm, "Критерий Фишера-Йейтса-Терри-Гёфдинга (Нормированный)",
         "Критерий Фишера-Йейтса-Терри-Гёфдинга (Нормированный)", "Критерий Фишера-Йейтса-Терри-Гёфдинга (Нормир.)",
         kTwoTails},
        {kKW, "H-критерий Краскела-Уаллиса", "H-критерий Краскела-Уаллиса", "H-критерий Краскела-Уаллиса",
         kRightTail},
        {kKVdW, "Многовыборочный критерий Ван дер Вардена", "Многовыборочный критерий Ван дер Вардена",
         "Многовыборочный критерий Ван дер Вардена", kRightTail},
        {kKnown, "Критерий сравнения средних при известных дисперсиях",
         "Критерий сравнения средних при известных дисперсиях", "При известных дисперсиях", kAbsoluteTail},
        {kStudent, "t-критерий Стьюдента (при неизвестных, но равных дисперсиях)",
         "t-критерий Стьюдента (при неизвестных, но равных дисперсиях)", "Критерий Стьюдента", kAbsoluteTail},
        {kWelch, "Критерий сравнения средних при неизвестных и неравных дисперсиях",
         "Критерий сравнения средних при неизвестных и неравных дисперсиях", "При неизв. и неравных дисперсиях",
         kAbsoluteTail},
        {kF, "F-критерий Фишера (при примерно равных дисперсиях)", "F-критерий Фишера (при примерно равных дисперсиях)",
         "Критерий Фишера", kRightTail},
        {kIncertitude, "Критерий Хи квадрат (Стьюдента для К выборок)", "Критерий Хи квадрат (Стьюдента для К выборок)",
         "Критерий Хи квадрат (Стьюдента для К выборок)", kRightTail},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.key);
        const std::unique_ptr<CriterionBase> c = Create(row.key);
        ASSERT_NE(c, nullptr);
        EXPECT_EQ(c->info.name, row.name);
        EXPECT_EQ(c->info.filename, row.full);
        EXPECT_EQ(c->info.note, row.note);
        EXPECT_EQ(c->CriticalRegionKind(), row.tail);
    }
    // The lists the windows ask for.
    std::vector<CriterionBase*> parametric, nonparametric;
    TestManager::Instance()->GetByCategoryAndKind(parametric, kCategoryMeans, 0);
    TestManager::Instance()->GetByCategoryAndKind(nonparametric, kCategoryMeans, 1);
    EXPECT_EQ(parametric.size(), 5u);
    EXPECT_EQ(nonparametric.size(), 10u);
}

TEST(TwoSampleRanks, MannWhitney) {
    // U = n1 n2 + n1 (n1 + 1) / 2 - R1, the pairs in which x is the smaller;
    // scipy's U1 counts the others: U = n1 n2 - U1. Z from the rank sum.
    // /usr/bin/python3, scipy 1.10.1: scipy.stats.mannwhitneyu(x, y,
    // use_continuity=False, method='asymptotic').statistic = U1 and
    // Z = (n1 n2 / 2 - U1) / sqrt(n1 n2 (N + 1) / 12); R 4.x wilcox.test(x, y,
    // correct = FALSE) gives W = 32 on the random pair.
    const struct {
        std::vector<Values> samples;
        double u, z;
    } rows[] = {
        {{{1, 2}, {2, 3}}, 3.5, 1.161895003862225},  // the 2s share the mid-rank 2.5
        {{{5, 6}, {1, 2, 3}}, 0.0, -1.7320508075688774},
        {{kX, kY}, 88 - 32.0, 0.9908673886137245},
        // A third sample changes nothing.
        {{kX, kY, kZ}, 88 - 32.0, 0.9908673886137245},
    };
    for (const auto& row : rows) {
        EXPECT_NEAR(StatisticOf(kU, Request(row.samples)), row.u, 1e-12);
        EXPECT_NEAR(StatisticOf(kMWW, Request(row.samples)), row.z, 1e-12);
    }
    EXPECT_EQ(StatisticOf(kU, Request({kX, {}})), kStatisticNotComputed);
    EXPECT_EQ(StatisticOf(kMWW, Request({kX})), kStatisticNotComputed);
}

TEST(TwoSampleRanks, MannWhitneyLaws) {
    EXPECT_EQ(LawOf(kU, Sized(7, 50)), nullptr);
    // Above the threshold U gets its own null law, not the standard one:
    // mean n1 n2 / 2 = 32, deviation sqrt(64 * 17 / 12).
    const std::unique_ptr<Distribution> u = LawOf(kU, Sized(8, 8));
    ASSERT_NE(u, nullptr);
    EXPECT_NEAR(u->Cdf(32.0), 0.5, 1e-12);
    EXPECT_NEAR(u->Cdf(32.0 + std::sqrt(64.0 * 17 / 12)), 0.8413447460685429, 1e-9);
    // The standardised form: a shift by 0 over a scale of 1 over D9, any sizes.
    const std::unique_ptr<Distribution> z = LawOf(kMWW, Sized(1, 1));
    ASSERT_NE(dynamic_cast<DShift*>(z.get()), nullptr);
    EXPECT_NEAR(z->Cdf(1.0), 0.8413447460685429, 1e-9);
}

TEST(TwoSampleRanks, SignedRanks) {
    // Zero differences are dropped and tied |d| share their mid-rank; the
    // variance is corrected for the ties. /usr/bin/python3, scipy 1.10.1:
    // scipy.stats.wilcoxon(x - y, zero_method='wilcox', correction=False,
    // alternative='greater', method='approx'): statistic = W+ and
    // Z = norm.isf(pvalue).
    const struct {
        Values x, y;
        double w, z;
    } rows[] = {
        // d = (2, -1, 0): the zero leaves, W+ = 2 of n = 2.
        {{3, 1, 5}, {1, 2, 5}, 2.0, 0.4472135954999579},
        // d = 5 0 -10 20 5 10 -5 5 -10 20: ranks 2.5, 6 and 8.5 for the ties.
        {{13, 20, 4, 51, 33, 22, 40, 11, 9, 25}, {8, 20, 14, 31, 28, 12, 45, 6, 19, 5}, 30.5, 0.9604803603002623},
        {{kX}, {Values(kY.begin(), kY.begin() + 8)}, 14.0, -0.5601120336112039},
    };
    for (const auto& row : rows) {
        EXPECT_NEAR(StatisticOf(kW, Request({row.x, row.y})), row.w, 1e-12);
        EXPECT_NEAR(StatisticOf(kWNorm, Request({row.x, row.y})), row.z, 1e-12);
    }
    // Identical pairs: nothing is left to rank, so nothing is computed
    // (instead of rejecting equal location).
    EXPECT_EQ(StatisticOf(kWNorm, Request({{1, 2, 3}, {1, 2, 3}})), kStatisticNotComputed);
    EXPECT_EQ(StatisticOf(kW, Request({{1, 2, 3}, {1, 2, 3}})), 0.0);
    // Unpaired sizes cannot be paired.
    for (const char* name : {kW, kWNorm}) {
        EXPECT_EQ(StatisticOf(name, Sized(10, 11)), kStatisticNotComputed);
        EXPECT_EQ(StatisticOf(name, Request({kX, {}})), kStatisticNotComputed);
    }
}

TEST(TwoSampleRanks, SignedRankLaws) {
    EXPECT_EQ(LawOf(kW, Sized(19, 19)), nullptr);
    EXPECT_EQ(LawOf(kWNorm, Sized(19, 19)), nullptr);
    EXPECT_EQ(LawOf(kW, Sized(20, 25)), nullptr);
    EXPECT_NE(dynamic_cast<D9*>(LawOf(kWNorm, Sized(20, 20)).get()), nullptr);
    // The raw W+ gets the normal law of its own mean and deviation: 20 non-zero
    // differences, mean 105, variance 20 * 21 * 41 / 24 = 717.5 (no ties).
    const std::unique_ptr<Distribution> w = LawOf(kW, Sized(20, 20));
    ASSERT_NE(w, nullptr);
    EXPECT_NEAR(w->Cdf(105.0), 0.5, 1e-12);
    EXPECT_NEAR(w->Cdf(105.0 - std::sqrt(717.5)), 0.15865525393145707, 1e-9);
}

TEST(TwoSampleRanks, NormalScores) {
    // Raw sums of the second sample's scores and their standardised forms, the
    // scores of mid-ranks r: Phi^-1(r / (N + 1)) and Phi^-1((r - 0.375) / (N +
    // 0.25)). /usr/bin/python3, scipy 1.10.1: scipy.stats.rankdata for the
    // mid-ranks, scipy.special.ndtri for Phi^-1, T and T / sqrt(n1 n2 Q / (N (N
    // - 1))) written apart (script refs2.py). The law's quantile is good to
    // about 1e-15, so 1e-9 holds well.
    const struct {
        Values x, y;
        double vdw, vdwNorm, fyth, fythNorm;
    } rows[] = {
        {kX, kY, 1.5842107293116894, 0.8294357584716272, 1.6535609368354935, 0.7987037416346167},
        {{1, 2}, {2, 3}, 0.8416212335729143, 1.2247448713915892, 1.0491313979639707, 1.224744871391589},
        {{1, 2, 2, 5}, {2, 3, 7}, 1.1503493803760079, 1.1490913225650345, 1.364488748170329, 1.1655285369789163},
    };
    for (const auto& row : rows) {
        EXPECT_NEAR(StatisticOf(kVdW, Request({row.x, row.y})), row.vdw, 1e-9);
        EXPECT_NEAR(StatisticOf(kVdWNorm, Request({row.x, row.y})), row.vdwNorm, 1e-9);
        EXPECT_NEAR(StatisticOf(kFYTH, Request({row.x, row.y})), row.fyth, 1e-9);
        EXPECT_NEAR(StatisticOf(kFYTHNorm, Request({row.x, row.y})), row.fythNorm, 1e-9);
    }
    // The scores kept for one size do not leak into another.
    EXPECT_NEAR(StatisticOf(kVdW, Request({kX, kY})), 1.5842107293116894, 1e-9);
    // One record each, equal: every score is 0, the variance 0.
    EXPECT_EQ(StatisticOf(kVdWNorm, Request({{1}, {1}})), kStatisticNotComputed);
    EXPECT_EQ(StatisticOf(kFYTHNorm, Request({{1}, {1}})), kStatisticNotComputed);
    EXPECT_NE(dynamic_cast<D9*>(LawOf(kVdWNorm, Sized(1, 1)).get()), nullptr);
    EXPECT_NE(dynamic_cast<D9*>(LawOf(kFYTHNorm, Sized(1, 1)).get()), nullptr);
}

TEST(KSampleRanks, Statistics) {
    // Hand-worked values; the random rows: /usr/bin/python3, scipy 1.10.1,
    // scipy.stats.kruskal (no ties) and R kruskal.test(list(x, y)) =
    // 0.98181818181817704; the k-sample van der Waerden from rankdata and
    // ndtri written apart (refs2.py).
    const struct {
        std::vector<Values> samples;
        double h, vdw;
    } rows[] = {
        {{{1, 2}, {3, 4}, {5, 6}}, 4.571428571428571, 4.469929},
        {{{1, 2}, {2, 3}}, 1.35, 1.375371192011467},
        {{{1, 2}, {3, 4}}, 2.4, 2.328036},
        {{kX, kY}, 0.9818181818181841, 0.687963677431404},
        {{kX, kY, kZ}, 3.3058041958041997, 2.686486092612463},
    };
    for (const auto& row : rows) {
        EXPECT_NEAR(StatisticOf(kKW, Request(row.samples)), row.h, 1e-12);
        EXPECT_NEAR(StatisticOf(kKVdW, Request(row.samples)), row.vdw, 1e-6);
    }
    EXPECT_NEAR(StatisticOf(kKW, Request({kX})), 0.0, 1e-12);
    EXPECT_EQ(StatisticOf(kKW, Request({kX, {}})), kStatisticNotComputed);
    EXPECT_EQ(StatisticOf(kKVdW, Request({})), kStatisticNotComputed);
}

TEST(KSampleRanks, LawsFromTheFirstTwoSizes) {
    auto sized = [](std::vector<int> sizes) {
        std::vector<Values> samples;
        for (int n : sizes) samples.push_back(Values(static_cast<std::size_t>(n), 1.0));
        return Request(samples);
    };
    const std::unique_ptr<Distribution> kw = LawOf(kKW, sized({40, 35, 5}));
    ASSERT_NE(dynamic_cast<DScale*>(kw.get()), nullptr);
    EXPECT_DOUBLE_EQ(kw->GetParameter(0), 1.0);  // chi-square with 2 degrees of freedom
    EXPECT_EQ(LawOf(kKW, sized({29, 100, 100})), nullptr);
    EXPECT_NE(LawOf(kKVdW, sized({10, 10})), nullptr);
    EXPECT_EQ(LawOf(kKVdW, sized({9, 50})), nullptr);
    EXPECT_EQ(LawOf(kKVdW, sized({50})), nullptr);
}

TEST(MeansTests, SmallFixture) {
    // {1, 2, 3} against {4, 5, 6, 7}, mu = 0, sigma = 1: hand-worked values.
    const ParametersSet request = WithLists({{1, 2, 3}, {4, 5, 6, 7}}, {0, 0}, {1, 1});
    EXPECT_NEAR(StatisticOf(kKnown, request), -4.58257569495584, 1e-12);
    EXPECT_NEAR(StatisticOf(kStudent, request), -3.872983346207417, 1e-12);
    EXPECT_NEAR(StatisticOf(kWelch, request), -4.041451884327381, 1e-12);
    EXPECT_NEAR(StatisticOf(kF, request), 15.0, 1e-12);
    EXPECT_NEAR(StatisticOf(kIncertitude, request), 16.333333333333332, 1e-12);
    EXPECT_DOUBLE_EQ(LawOf(kStudent, request)->GetParameter(0), 5.0);
    EXPECT_NEAR(LawOf(kWelch, request)->GetParameter(0), 4.959183673469388, 1e-12);
    const std::unique_ptr<Distribution> f = LawOf(kF, request);
    ASSERT_NE(dynamic_cast<DShift*>(f.get()), nullptr);
    EXPECT_DOUBLE_EQ(f->GetParameter(0), 0.5);  // nu1 / 2
    EXPECT_DOUBLE_EQ(f->GetParameter(1), 2.5);  // nu2 / 2
    EXPECT_DOUBLE_EQ(f->GetParameter(2), 5.0);  // nu2 / nu1
    // /usr/bin/python3: scipy.stats.f(1, 5).cdf(15.0).
    EXPECT_NEAR(f->Cdf(15.0), 0.9882751889960454, 1e-9);
}

TEST(MeansTests, RandomSamplesAgainstScipyAndR) {
    // /usr/bin/python3, scipy 1.10.1: scipy.stats.ttest_ind(x, y, equal_var=True
    // and False).statistic, scipy.stats.f_oneway(x, y, z).statistic; R 4.x
    // t.test(x, y)$parameter = 16.970575791859499 for Welch's nu. The z test
    // with mu = (0.2, 0.1), sigma = (0.9, 1.3), written apart in numpy.
    const ParametersSet request = WithLists({kX, kY}, {0.2, 0.1}, {0.9, 1.3});
    EXPECT_NEAR(StatisticOf(kKnown, request), -1.5277172845035603, 1e-12);
    const ParametersSet plain = WithLists({kX, kY}, {0, 0}, {1, 1});
    EXPECT_NEAR(StatisticOf(kStudent, plain), -1.0875031209268413, 1e-12);
    EXPECT_NEAR(StatisticOf(kWelch, plain), -1.1553733398055834, 1e-12);
    EXPECT_NEAR(LawOf(kWelch, plain)->GetParameter(0), 16.970575791859499, 1e-10);
    ParametersSet three = Request({kX, kY, kZ});
    SetLaws(three, {});
    EXPECT_NEAR(StatisticOf(kF, three), 1.8112964480541016, 1e-12);
    // For two samples F is Student's t squared.
    EXPECT_NEAR(StatisticOf(kF, plain), 1.0875031209268413 * 1.0875031209268413, 1e-12);
}

TEST(MeansTests, WeightedRecordsCountOnceInStatisticAndLaw) {
    // A record of weight 5: the statistic counts it once, and so do the
    // degrees of freedom of its law (3 + 4 - 2 = 5, not the volume's 9).
    auto* list = new std::vector<Sample*>{NewSample({1, 2, 3}, {5, 1, 1}), NewSample({4, 5, 6, 7})};
    ParametersSet weighted;
    weighted.Set(new ParameterSamplesList(ParamKey::SamplesList, list));
    weighted.Set(NewParameterVectorDouble(ParamKey::MeanList, new std::vector<double>{0, 0}));
    SetLaws(weighted, {new D9, new D9});
    EXPECT_NEAR(StatisticOf(kStudent, weighted), -3.872983346207417, 1e-12);
    EXPECT_DOUBLE_EQ(LawOf(kStudent, weighted)->GetParameter(0), 5.0);
    EXPECT_NEAR(LawOf(kWelch, weighted)->GetParameter(0), 4.959183673469388, 1e-12);
}

TEST(MeansTests, NormalRuleShiftsAndUnusableInput) {
    // Means that differ by exactly mu1 - mu2 give 0; swapping turns the sign.
    EXPECT_NEAR(StatisticOf(kStudent, WithLists({{1, 2, 3}, {4, 5, 6, 7}}, {-3, 0.5}, {1, 1})), 0.0, 1e-12);
    EXPECT_NEAR(StatisticOf(kWelch, WithLists({{4, 5, 6, 7}, {1, 2, 3}}, {0, 0}, {1, 1})), 4.041451884327381, 1e-12);
    // A law that is not normal: no law for the four law-decided tests.
    ParametersSet other = WithLists({{1, 2, 3}, {4, 5, 6, 7}}, {0, 0}, {1, 1}, false);
    SetLaws(other, {new D9, new D99});
    for (const char* name : {kKnown, kStudent, kWelch, kF}) {
        SCOPED_TRACE(name);
        EXPECT_EQ(LawOf(name, other), nullptr);
    }
    // Lists shorter than two entries (they come from peers) and degenerate data.
    const ParametersSet shortLists = WithLists({{1, 2, 3}, {4, 5, 6, 7}}, {0}, {1});
    EXPECT_EQ(StatisticOf(kKnown, shortLists), kStatisticNotComputed);
    EXPECT_EQ(StatisticOf(kStudent, shortLists), kStatisticNotComputed);
    EXPECT_EQ(StatisticOf(kWelch, shortLists), kStatisticNotComputed);
    EXPECT_EQ(StatisticOf(kKnown, WithLists({{1, 2}, {3}}, {0, 0}, {0, 0})), kStatisticNotComputed);
    EXPECT_EQ(StatisticOf(kStudent, WithLists({{1}, {3}}, {0, 0}, {1, 1})), kStatisticNotComputed);
    EXPECT_EQ(StatisticOf(kWelch, WithLists({{1}, {3, 4}}, {0, 0}, {1, 1})), kStatisticNotComputed);
    EXPECT_EQ(StatisticOf(kF, Request({{1, 2, 3}})), kStatisticNotComputed);
    EXPECT_EQ(StatisticOf(kIncertitude, Request({{1, 2, 3}, {5, 5}})), kStatisticNotComputed);
    // Equal means give 0 whatever the variances.
    EXPECT_NEAR(StatisticOf(kIncertitude, Request({{1, 2, 3}, {0, 2, 4}, {-8, 2, 12}})), 0.0, 1e-12);
}

}  // namespace
