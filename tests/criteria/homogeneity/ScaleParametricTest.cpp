// The parametric tests of scale: Levene's three forms, O'Brien, the range
// tests, the classical tests of variances and the further ones (Miller,
// Layard, Z-variance), on the small fixtures worked by hand, on random
// samples against scipy and R or a numpy computation of the formula written
// apart, with their laws and the input they cannot compute.

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <tuple>
#include <utility>
#include <memory>
#include <vector>

#include "criteria/framework/Criterion_QuantilesTableBased.h"
#include "criteria/framework/Criterion_StatisticDistributionBased.h"
#include "criteria/framework/TestingResult.h"
#include "criteria/homogeneity/HomogeneityShape.h"
#include "distributions/D19Gamma.h"
#include "distributions/D21BetaSecondKind.h"
#include "distributions/D9Normal.h"
#include "distributions/D99Kolmogorov.h"
#include "distributions/DScale.h"
#include "distributions/DShift.h"
#include "params/ScalarParameters.h"
#include "tests/criteria/homogeneity/HomogeneityFixtures.h"

using namespace homtest;

namespace {

constexpr char kLeveneMean[] = "Criterion_HomogeneityLeveneMean";
constexpr char kLeveneMedian[] = "Criterion_HomogeneityLeveneMedian";
constexpr char kLeveneTrimmed[] = "Criterion_HomogeneityLeveneTrimmedMean";
constexpr char kOBrien[] = "Criterion_HomogeneityOBrien";
constexpr char kBCT[] = "Criterion_HomogeneityBlissCochranTukey";
constexpr char kCLB[] = "Criterion_HomogeneityCadwellLeslieBrown";
constexpr char kLink[] = "Criterion_HomogeneityRatioScale";
constexpr char kNewman[] = "Criterion_HomogeneityStudentScale";
constexpr char kBartlett[] = "Criterion_HomogeneityBartlett";
constexpr char kCochran[] = "Criterion_HomogeneityCochran";
constexpr char kHartley[] = "Criterion_HomogeneityHartleycriterion";
constexpr char kF[] = "Criterion_HomogeneityFcriterion";
constexpr char kNP[] = "Criterion_HomogeneityNeymanPearson";
constexpr char kMiller[] = "Criterion_HomogeneityMiller";
constexpr char kLayard[] = "Criterion_HomogeneityLayard";
constexpr char kLayardG[] = "Criterion_HomogeneityLayardGcap";
constexpr char kZVar[] = "Criterion_HomogeneityZvariance";
constexpr char kZMod[] = "Criterion_HomogeneityZvarianceModif";

// numpy.random.default_rng(53): normal(size=9), normal(0, 2, size=12),
// normal(0.3, 1.5, size=7), rounded to 4 decimals.
const Values kX = {0.1047, -0.8065, 0.892, -0.9286, -1.1357, 0.5135, 1.3191, 1.2758, 1.3556};
const Values kY = {0.8059, -0.6979, 1.1559, 1.1589, 0.1322, -1.3972, -0.3552, 0.531, -2.3109, -0.7274, -2.434, 3.5513};
const Values kZ = {1.3661, 0.089, 1.7292, 0.5634, -0.5214, 0.3432, 0.103};

const Values kA = {0, 1, 2}, kB = {0, 2, 4};
const std::vector<Values> kThree = {{1, 2, 4, 7}, {0, 3, 5, 6, 11}, {2, 2.5, 3}};

double StatisticOf(const char* name, ParametersSet request) { return Create(name)->Statistic(&request); }

ParametersSet Trimmed(std::vector<Values> samples, double t) {
    ParametersSet request = Request(samples);
    request.Set(NewParameterDouble(ParamKey::TrimmedMean, t));
    return request;
}

std::unique_ptr<Distribution> LawOf(const char* name, ParametersSet request) {
    const std::unique_ptr<CriterionBase> c = Create(name);
    return std::unique_ptr<Distribution>(dynamic_cast<Criterion_StatisticDistributionBased&>(*c).LimitingLaw(&request));
}

ParametersSet Normal(std::vector<Values> samples) {
    ParametersSet request = Request(samples);
    std::vector<Distribution*> laws;
    for (std::size_t i = 0; i < samples.size(); ++i) laws.push_back(new D9);
    SetLaws(request, std::move(laws));
    return request;
}

TEST(ScaleParametric, TextsTailsAndWindowLists) {
    const struct {
        const char* key;
        const char* name;
        const char* full;
        const char* note;
        int tail;
    } rows[] = {
        {kLeveneMean, "Критерий Левене (со средним)", "Критерий Левене (со средним)", "Критерий Левене (со средним)",
         kRightTail},
        {kLeveneMedian, "Критерий Левене (с медианой)", "Критерий Левене (с медианой)", "Критерий Левене (с медианой)",
         kRightTail},
        {kLeveneTrimmed, "Критерий Левене (с усеченным средним)", "Критерий Левене (с усеченным средним)",
         "Критерий Левене (с усеч. средним)", kRightTail},
        {kOBrien, "Критерий О'Брайена", "Критерий О'Брайена", "Критерий О'Брайена", kRightTail},
        {kBCT, "Критерий Блисса-Кокрена-Тьюки", "Критерий Блисса-Кокрена-Тьюки", "Критерий Блисса-Кокрена-Тьюки",
         kRightTail},
        {kCLB, "Критерий Кэдуэлла-Лесли-Брауна", "Критерий Кэдуэлла-Лесли-Брауна", "Критерий Кэдуэлла-Лесли-Брауна",
         kRightTail},
        {kLink, "Критерий отношения размахов Линка", "Критерий отношения размахов Линка",
         "Критерий отношения размахов Линка", kTwoTails},
        {kNewman, "Критерий 'стьюдентизированного' размаха Ньюмана", "Критерий 'стьюдентизированного' размаха Ньюмана",
         "Критерий 'стьюдент.' размаха Ньюмана", kTwoTails},
        {kBartlett, "Критерий Бартлетта", "Критерий Бартлетта", "Критерий Бартлетта", kRightTail},
        {kCochran, "Критерий Кокрена", "Критерий Кокрена", "Критерий Кокрена", kRightTail},
        {kHartley, "Критерий Хартли", "Критерий Хартли", "Критерий Хартли", kRightTail},
        {kF, "F-критерий Фишера", "F-критерий Фишера", "F-критерий Фишера", kTwoTails},
        {kNP, "Критерий Неймана-Пирсона", "Критерий Неймана-Пирсона", "Критерий Неймана-Пирсона", kRightTail},
        {kMiller, "Критерий Миллера", "Критерий Миллера ", "Критерий Миллера", kRightTail},
        {kLayard, "Критерий Лaйарда ", "Критерий Лaйарда ", "Критерий Лaйарда ", kRightTail},
        {kLayardG, "Критерий Лaйарда Мод. ", "Критерий Лaйарда Мод.", "Критерий Лaйарда Мод. ", kRightTail},
        {kZVar, "Z-критерий Оверолла–Вудворда", "Z-критерий Оверолла–Вудворда", "Z-критерий Оверолла–Вудворда",
         kRightTail},
        {kZMod, "Z-критерий (модифицированный)", "Z-критерий (модифицированный)", "Z-критерий (модифицированный)",
         kRightTail},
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
    // The Latin a of Layard's texts, and the en dash (0x96 in code page 1251).
    EXPECT_EQ(Create(kLayard)->info.name[std::string("Критерий Л").size()], 'a');
    EXPECT_NE(Create(kZVar)->info.name.find('\x96'), std::string::npos);
    // "TrimmedMean" is declared with its default count of one value cut.
    const std::unique_ptr<CriterionBase> trimmed = Create(kLeveneTrimmed);
    Parameter* trim = trimmed->declaredParameters.Get(ParamKey::TrimmedMean);
    ASSERT_NE(trim, nullptr);
    EXPECT_EQ(trim->GetDouble(), 1.0);
    std::vector<CriterionBase*> parametric;
    TestManager::Instance()->GetByCategoryAndKind(parametric, kCategoryScale, 0);
    EXPECT_EQ(parametric.size(), 18u);
}

TEST(ScaleParametric, HandWorkedFixtures) {
    // {0, 1, 2} and {0, 2, 4} (s^2 = 1 and 4), and the three samples of
    // five; the values worked by hand from the formulas and checked with
    // /usr/bin/python3, scipy 1.10.1: scipy.stats.levene(a, b, center=...),
    // scipy.stats.bartlett, scipy.stats.f_oneway(*scipy.stats.obrientransform
    // (a, b)); the Miller, Layard and Z-variance values also from a numpy
    // computation of their formulas written apart.
    const struct {
        const char* name;
        std::vector<Values> samples;
        double expected;
    } rows[] = {
        {kLeveneMean, {kA, kB}, 0.8},
        {kLeveneMedian, {kA, kB}, 0.8},
        {kOBrien, {kA, kB}, 16.0 / 17},
        {kBCT, {kA, kB}, 4.0 / 6},
        {kCLB, {kA, kB}, 2.0},
        {kLink, {kA, kB}, 0.5},
        {kNewman, {kA, kB}, 1.0},
        {kBartlett, {kA, kB}, 0.8925742052568391 / 1.25},
        {kCochran, {kA, kB}, 0.8},
        {kHartley, {kA, kB}, 4.0},
        {kF, {kA, kB}, 0.25},
        {kNP, {kA, kB}, 1.25},
        {kMiller, {kA, kB}, 1.125},
        {kLayard, {kA, kB}, 3.843624111345611},   // kappa -1.5, tau 0.5
        {kLayardG, {kA, kB}, 1.8478962073776977},  // kappa -0.96, tau 1.04
        {kZVar, {kA, kB}, 0.997101723188682},
        {kZMod, {kA, kB}, 0.10124197682681527},  // mean kurtosis 4.5
        {kMiller, kThree, 4.380453656262858},
        {kLayard, kThree, 26.97477129171053},
        {kLayardG, kThree, 10.240726210670191},
        {kZVar, kThree, 1.7695962900883053},
        {kZMod, kThree, 0.38035286860770257},
        {kOBrien, kThree, 0.9460152502703191},
        {kBartlett, kThree, 5.327837666413826},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_NEAR(StatisticOf(row.name, Request(row.samples)), row.expected, 1e-12 * std::fabs(row.expected) + 1e-14);
    }
    // With t = 1 a sample of three is centred on its median.
    EXPECT_NEAR(StatisticOf(kLeveneTrimmed, Trimmed({kA, kB}, 1)), 0.8, 1e-12);
}

TEST(ScaleParametric, Levene) {
    // The three samples of five (m = 6 is whole) and the small set whose
    // (N - k) / (k - 1) = 2.5 is taken as it is: 10.625, Levene's W. R 4.x
    // base, as car::leveneTest computes it: anova(lm(abs(v - centre(v)) ~ g))
    // with centre mean, median, and mean(v, trim = t / n); scipy 1.10.1
    // scipy.stats.levene(..., center='mean' / 'median') agrees where it
    // applies (its 'trimmed' drops the cut values from the deviations too,
    // and so is not this statistic). The trimmed rows on unequal sizes and
    // t = 1.5 from a numpy computation of the formula written apart:
    // centre = sum(s[g:n-g]) / (n - 2t), g = floor(t), then f_oneway.
    const std::vector<Values> five = {{10, 1, 2, 3, 11}, {2, 4, 6, 7, 12}, {1, 5, 9, 20, 30}};
    const std::vector<Values> small = {{1, 2, 3}, {2, 4, 6}, {1, 9}};
    const Values y9(kY.begin(), kY.begin() + 9);
    const struct {
        const char* name;
        std::vector<Values> samples;
        double t;
        double expected;
    } rows[] = {
        {kLeveneMean, five, 0, 6.2721189591078073},
        {kLeveneMedian, five, 0, 2.0072463768115947},
        {kLeveneTrimmed, five, 1, 4.0778769841269877},
        {kLeveneTrimmed, five, 2, 2.0072463768115947},  // the median of five
        {kLeveneMean, small, 0, 10.625},
        {kLeveneMedian, small, 0, 10.625},
        {kLeveneMean, {kX, kY, kZ}, 0, 1.9491510380983559},
        {kLeveneMedian, {kX, kY, kZ}, 0, 1.9327267542686615},
        {kLeveneTrimmed, {kX, y9}, 1, 0.093708979105330201},
        {kLeveneTrimmed, {kX, kY, kZ}, 1, 1.9338822634072987},
        {kLeveneTrimmed, {kX, kY, kZ}, 1.5, 1.7960041191101621},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.expected);
        EXPECT_NEAR(StatisticOf(row.name, Trimmed(row.samples, row.t)), row.expected, 1e-12 * row.expected);
    }
    // A sample of four with t = 1 is centred on its two middle values, as the
    // median does.
    const std::vector<Values> fours = {{4, 1, 9, 2}, {3, 8, 0, 5}, {7, 1, 1, 6}};
    EXPECT_NEAR(StatisticOf(kLeveneTrimmed, Trimmed(fours, 1)), StatisticOf(kLeveneMedian, Request(fours)), 1e-12);
}

TEST(ScaleParametric, LeveneRefusesTrimmingThatLeavesNothing) {
    // t comes from requests and peers: it must satisfy 0 <= t and 2t < n in
    // every sample (the third sample of two has 2t = n at t = 1).
    const std::vector<Values> small = {{1, 2, 3}, {2, 4, 6}, {1, 9}};
    for (double t : {1.0, 1.5, 5.0, -0.5, -1.0, std::numeric_limits<double>::quiet_NaN()}) {
        SCOPED_TRACE(t);
        EXPECT_EQ(StatisticOf(kLeveneTrimmed, Trimmed(small, t)), kStatisticNotComputed);
    }
    EXPECT_GT(StatisticOf(kLeveneTrimmed, Trimmed(small, 0.5)), 0.0);
    // A trimming that is not a number, or none at all.
    ParametersSet text = Request(small);
    text.Set(NewParameterString(ParamKey::TrimmedMean, "1"));
    EXPECT_EQ(StatisticOf(kLeveneTrimmed, std::move(text)), kStatisticNotComputed);
    EXPECT_EQ(StatisticOf(kLeveneTrimmed, Request(small)), kStatisticNotComputed);
}

TEST(ScaleParametric, RandomSamplesAgainstScipyAndR) {
    // /usr/bin/python3, scipy 1.10.1: scipy.stats.f_oneway(*scipy.stats.
    // obrientransform(x, y, z)), scipy.stats.bartlett(...); R 4.x
    // bartlett.test(list(x, y, z)) = 4.4499422205062835 and var.test(x, y)
    // F = 0.3748020439123505; Cochran, Hartley and Neyman-Pearson from
    // numpy var(ddof=1) (for k = 2 from s1^2 / s2^2). The rest from a numpy
    // computation of each formula written apart: ranges max - min, Miller's
    // pseudo-values with every leave-one-out variance computed directly,
    // Layard's and the Z-variance statistics term by term.
    const struct {
        const char* name;
        std::vector<Values> samples;
        double expected;
    } rows[] = {
        {kOBrien, {kX, kY, kZ}, 1.5248507678585725},
        {kBartlett, {kX, kY, kZ}, 4.4499422205062835},
        {kBartlett, {kX, kY}, 1.9408263998613708},
        {kF, {kX, kY}, 0.3748020439123505},
        {kF, {kX, kY, kZ}, 0.3748020439123505},  // a third sample is ignored
        {kCochran, {kX, kY}, 0.7273774463952967},
        {kHartley, {kX, kY}, 2.668075097887821},
        {kCochran, {kX, kY, kZ}, 0.6273488402906078},
        {kHartley, {kX, kY, kZ}, 4.5618889957544155},
        {kNP, {kX, kY, kZ}, 1.2222233226260397},
        {kBCT, {kX, kY, kZ}, 0.5579554776642554},
        {kCLB, {kX, kY, kZ}, 2.6594241535590513},
        {kLink, {kX, kY}, 0.4162364459592668},
        {kNewman, {kX, kY}, 1.494422658581723},
        {kNewman, {kX, kY, kZ}, 1.494422658581723},
        {kMiller, {kX, kY, kZ}, 2.467062551747091},
        {kMiller, {kX, kY}, 2.4122810342663743},
        {kLayard, {kX, kY, kZ}, 7.893311089299262},
        {kLayard, {kX, kY}, 3.3035868831779025},
        {kLayardG, {kX, kY, kZ}, 3.4940976211156394},
        {kLayardG, {kX, kY}, 1.8441869980281722},
        {kZVar, {kX, kY, kZ}, 2.157747890945669},
        {kZVar, {kX, kY}, 1.9083711822426337},
        {kZMod, {kX, kY, kZ}, 2.415377342780366},
        {kZMod, {kX, kY}, 2.199122470308048},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_NEAR(StatisticOf(row.name, Request(row.samples)), row.expected, 1e-11 * row.expected);
    }
}

TEST(ScaleParametric, IdentitiesOfEqualSpreadsAndOneSample) {
    // Equal variances: Bartlett 0, Cochran 1/k, Hartley 1, F 1,
    // Neyman-Pearson 1, O'Brien 0 (the transformed means are the variances),
    // Layard 0; equal ranges: Bliss-Cochran-Tukey 1/k and Cadwell-Leslie-Brown
    // 1.
    const std::vector<Values> equal = {{1, 2, 3}, {10, 12, 11}, {-5, -3, -4}};
    EXPECT_NEAR(StatisticOf(kBartlett, Request(equal)), 0.0, 1e-12);
    EXPECT_NEAR(StatisticOf(kCochran, Request(equal)), 1.0 / 3, 1e-12);
    EXPECT_NEAR(StatisticOf(kHartley, Request(equal)), 1.0, 1e-12);
    EXPECT_NEAR(StatisticOf(kF, Request(equal)), 1.0, 1e-12);
    EXPECT_NEAR(StatisticOf(kNP, Request(equal)), 1.0, 1e-12);
    EXPECT_NEAR(StatisticOf(kOBrien, Request(equal)), 0.0, 1e-12);
    EXPECT_NEAR(StatisticOf(kLayard, Request(equal)), 0.0, 1e-12);
    EXPECT_NEAR(StatisticOf(kLayardG, Request(equal)), 0.0, 1e-12);
    EXPECT_NEAR(StatisticOf(kBCT, Request(equal)), 1.0 / 3, 1e-12);
    EXPECT_NEAR(StatisticOf(kCLB, Request(equal)), 1.0, 1e-12);
    // One sample: Cochran, Hartley, Neyman-Pearson and the two range ratios
    // 1, Layard 0.
    for (const char* name : {kCochran, kHartley, kNP, kBCT, kCLB}) EXPECT_NEAR(StatisticOf(name, Request({kX})), 1.0, 1e-12);
    EXPECT_NEAR(StatisticOf(kLayard, Request({kX})), 0.0, 1e-12);
    // Ranges of 3e10 compare as ranges of any size do: the running minimum
    // starts at the first range, not at 1e10.
    EXPECT_NEAR(StatisticOf(kCLB, Request({{0, 3e10}, {1, 1 + 3e10}})), 1.0, 1e-12);
    // Swapping the samples of F inverts it; Link's ratio, tabulated for
    // n1 <= n2 only, refuses the larger sample first. Newman's statistic
    // reads only the first range and the second deviation.
    EXPECT_EQ(StatisticOf(kLink, Request({kY, kX})), -1e100);
    EXPECT_EQ(StatisticOf(kNewman, Request({{0, 2, 4}, {0, 2}})), -1e100);
    EXPECT_NEAR(StatisticOf(kF, Request({kY, kX})), 1 / 0.3748020439123505, 1e-11);
    EXPECT_NEAR(StatisticOf(kNewman, Request({{0, 2}, {0, 2, 4}})), StatisticOf(kNewman, Request({kA, {5, 1, 3}})), 1e-12);
    // Variances of 1e304 and 4e304: their product overflows, the mean of the
    // logarithms does not.
    EXPECT_NEAR(StatisticOf(kNP, Request({{0, 1e152, 2e152}, {0, 2e152, 4e152}})), 1.25, 1e-12);
    // Hartley's smallest variance is found among variances above 1e100 too.
    EXPECT_NEAR(StatisticOf(kHartley, Request({{0, 1e51, 2e51}, {0, 2e51, 4e51}})), 4.0, 1e-12);
    // Miller's leave-one-out variances from the sample's sums stay exact far
    // from the origin.
    Values shifted = kX;
    for (double& v : shifted) v += 1e6;
    EXPECT_NEAR(StatisticOf(kMiller, Request({shifted, kY, kZ})), 2.467062551747091, 1e-6);
}

TEST(ScaleParametric, RecordsCountOnceAndHeaderBounds) {
    // A record of weight 3 is one observation in n and in every sum.
    auto* list = new std::vector<Sample*>{NewSample(kA, {3, 1, 1}), NewSample(kB)};
    ParametersSet weighted;
    weighted.Set(new ParameterSamplesList(ParamKey::SamplesList, list));
    EXPECT_NEAR(StatisticOf(kBartlett, std::move(weighted)), 0.8925742052568391 / 1.25, 1e-12);
    // The two range-ratio tests take a sample's range from its header bounds,
    // Link's ratio from its values; a censored record's infinite bound
    // leaves nothing to compute.
    auto withBounds = [](double lower, double upper) {
        const std::vector<Observation> records = {{1, 1, 1, 1}, {2, 2, 2, 1}, {3, 3, 3, 1}};
        SampleHeader header("X", SampleType::Exact, 3, 3, lower, upper, 0, 0);
        auto* list = new std::vector<Sample*>{NewSample(kA), new Sample(header, records)};
        ParametersSet request;
        request.Set(new ParameterSamplesList(ParamKey::SamplesList, list));
        return request;
    };
    EXPECT_NEAR(StatisticOf(kCLB, withBounds(1, 5)), 2.0, 1e-12);  // as a file's header may say
    EXPECT_NEAR(StatisticOf(kLink, withBounds(1, 5)), 1.0, 1e-12);
    EXPECT_EQ(StatisticOf(kBCT, withBounds(1, Observation::Infinity)), kStatisticNotComputed);
    EXPECT_EQ(StatisticOf(kCLB, withBounds(-Observation::Infinity, 3)), kStatisticNotComputed);
}

TEST(ScaleParametric, InputThatCannotBeComputed) {
    // Fewer samples than a statistic divides by, fewer records than it needs,
    // a zero variance or range where one divides or enters a logarithm, and
    // tau = 0 in Layard's test (every sample two records).
    const struct {
        const char* name;
        std::vector<Values> samples;
    } rows[] = {
        {kLeveneMean, {kX}},
        {kLeveneMedian, {kX, {}}},
        {kLeveneMean, {{1}, {2}, {3}}},  // no spread within the samples
        {kOBrien, {kX}},
        {kOBrien, {kX, {1, 2}}},
        {kBCT, {}},
        {kBCT, {{1, 1}, {2, 2}}},
        {kCLB, {kX, {2, 2}}},
        {kCLB, {kX, {1}}},
        {kLink, {kX}},
        {kLink, {kX, {3, 3}}},
        {kNewman, {kX, {3, 3, 3}}},
        {kNewman, {{1}, kX}},
        {kBartlett, {kX}},
        {kBartlett, {kX, {5, 5}}},
        {kBartlett, {kX, {5}}},
        {kCochran, {{1, 1}, {2, 2}}},
        {kCochran, {}},
        {kHartley, {kX, {4, 4, 4}}},
        {kF, {kX}},
        {kF, {kX, {2, 2}}},
        {kNP, {kX, {7, 7}}},
        {kMiller, {kX}},
        {kMiller, {kX, {1, 2}}},
        {kMiller, {kX, {1, 1, 1, 5}}},  // without the 5 nothing varies
        {kLayard, {{1, 2}, {0, 3}}},
        {kLayard, {kX, {4, 4}}},
        {kLayardG, {}},
        {kZVar, {kX}},
        {kZVar, {kX, {1}}},
        {kZVar, {{1, 1}, {2, 2}}},
        {kZMod, {kX, {1, 2}}},
        {kZMod, {kX, {3, 3, 3}}},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(StatisticOf(row.name, Trimmed(row.samples, 0)), kStatisticNotComputed);
    }
}

TEST(ScaleParametric, Laws) {
    // O'Brien: F(k - 1, N - k); Bartlett: chi-square(k - 1); F: F(n1 - 1,
    // n2 - 1); Z-variance: chi-square(k - 1) / (k - 1). Every parameter
    // fixed.
    const std::unique_ptr<Distribution> obrien = LawOf(kOBrien, Normal({kA, kB}));
    ASSERT_NE(dynamic_cast<DShift*>(obrien.get()), nullptr);
    EXPECT_DOUBLE_EQ(obrien->GetParameter(0), 0.5);
    EXPECT_DOUBLE_EQ(obrien->GetParameter(1), 2.0);
    EXPECT_DOUBLE_EQ(obrien->GetParameter(2), 4.0);
    for (const auto& [k, shape] : {std::pair{2, 0.5}, std::pair{5, 2.0}}) {
        const std::unique_ptr<Distribution> law = LawOf(kBartlett, Normal(std::vector<Values>(k, kA)));
        ASSERT_NE(dynamic_cast<DScale*>(law.get()), nullptr);
        EXPECT_DOUBLE_EQ(law->GetParameter(0), shape);
        EXPECT_DOUBLE_EQ(law->GetParameter(1), 2.0);
    }
    // /usr/bin/python3: scipy.stats.chi2(1).cdf(0.7140594) = 0.6019005255598717.
    EXPECT_NEAR(LawOf(kBartlett, Normal({kA, kB}))->Cdf(0.7140594), 0.6019005255598717, 1e-9);
    const std::unique_ptr<Distribution> f = LawOf(kF, Normal({Values(11, 1.0), Values(21, 1.0), kA}));
    ASSERT_NE(dynamic_cast<DShift*>(f.get()), nullptr);
    EXPECT_DOUBLE_EQ(f->GetParameter(0), 5.0);
    EXPECT_DOUBLE_EQ(f->GetParameter(1), 10.0);
    EXPECT_DOUBLE_EQ(f->GetParameter(2), 2.0);
    for (const char* name : {kZVar, kZMod}) {
        SCOPED_TRACE(name);
        for (const auto& [k, shape, scale] : {std::tuple{2, 0.5, 2.0}, std::tuple{3, 1.0, 1.0}}) {
            const std::unique_ptr<Distribution> law = LawOf(name, Normal(std::vector<Values>(k, kA)));
            ASSERT_NE(dynamic_cast<DScale*>(law.get()), nullptr);
            EXPECT_DOUBLE_EQ(law->GetParameter(0), shape);
            EXPECT_DOUBLE_EQ(law->GetParameter(1), scale);
        }
        // /usr/bin/python3: scipy.stats.chi2(2).cdf(2.0).
        EXPECT_NEAR(LawOf(name, Normal({kA, kB, kX}))->Cdf(1.0), 0.6321205588285577, 1e-9);
    }
    // One law of another name: none; an empty list counts as normal.
    for (const char* name : {kOBrien, kBartlett, kF, kZVar, kZMod}) {
        SCOPED_TRACE(name);
        ParametersSet other = Request({kA, kB});
        SetLaws(other, {new D9, new D99});
        EXPECT_EQ(LawOf(name, std::move(other)), nullptr);
        ParametersSet none = Request({kA, kB});
        SetLaws(none, {});
        EXPECT_NE(LawOf(name, std::move(none)), nullptr);
        EXPECT_EQ(LawOf(name, Normal({kA})), nullptr);  // one sample: no degrees of freedom
    }
}

TEST(ScaleParametric, DecisionsThroughTheFramework) {
    // The F test decided two-sided on its law: R 4.x var.test(x, y)$p.value.
    ParametersSet request = Normal({kX, kY});
    const std::unique_ptr<CriterionBase> f = Create(kF);
    const std::unique_ptr<TestingResult> result(f->Test(&request));
    ASSERT_FALSE(result->failed) << result->message;
    EXPECT_NEAR(result->pValue, 0.17408666711687895, 1e-8);
    // A table-based test of scale refuses laws that are not normal.
    ParametersSet other = Request({kX, kY});
    SetLaws(other, {new D9, new D99});
    const std::unique_ptr<CriterionBase> levene = Create(kLeveneMedian);
    const std::unique_ptr<TestingResult> refused(levene->Test(&other));
    EXPECT_TRUE(refused->failed);
    EXPECT_EQ(refused->message, kOnlyNormalTablesMessage);
}

}  // namespace
