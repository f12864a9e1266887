// Zhang's three k-sample tests and the chi-square test over the pooled
// grouping: statistics on small fixtures, on ties, and on random samples
// against computations written apart from this code; the laws they give.

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <vector>

#include "criteria/framework/Criterion_StatisticDistributionBased.h"
#include "criteria/homogeneity/HomogeneityShape.h"
#include "distributions/D19Gamma.h"
#include "distributions/DScale.h"
#include "distributions/DShift.h"
#include "params/GroupingSettings.h"
#include "params/OptionParameters.h"
#include "tests/criteria/homogeneity/HomogeneityFixtures.h"

using namespace homtest;

namespace {

constexpr char kZk[] = "Criterion_KZhangHomodenZk";
constexpr char kZa[] = "Criterion_KZhangHomodenZa";
constexpr char kZc[] = "Criterion_KZhangHomodenZc";
constexpr char kChi[] = "Criterion_ChiSquareHomogen";

double StatisticOf(const char* name, ParametersSet request) { return Create(name)->Statistic(&request); }

std::unique_ptr<Distribution> LawOf(const char* name, ParametersSet request) {
    const std::unique_ptr<CriterionBase> c = Create(name);
    return std::unique_ptr<Distribution>(dynamic_cast<Criterion_StatisticDistributionBased&>(*c).LimitingLaw(&request));
}

// numpy.random.default_rng(51): normal(size=8), normal(0.5, 1.5, size=11),
// normal(size=6), rounded to 4 decimals.
const Values kX = {-0.5751, -0.6221, 0.0803, 1.2525, -0.3239, -1.1016, -0.7987, 1.7775};
const Values kY = {-0.0256, -1.2754, 0.0466, 0.9474, 0.9307, 3.2945, 0.2129, -1.8185, 2.7633, 0.9305, 0.95};
const Values kZ = {-0.679, -1.0356, 1.5808, -1.5177, -0.6201, -1.1469};

TEST(Zhang, TextsTailsAndNoLaw) {
    const struct {
        const char* key;
        const char* text;
        int tail;
    } rows[] = {
        {kZk, "Критерий Жанга Zk (К выборок)", kRightTail},
        {kZa, "Критерий Жанга Za (К выборок)", kLeftTail},
        {kZc, "Критерий Жанга Zc (К выборок)", kLeftTail},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.key);
        const std::unique_ptr<CriterionBase> c = Create(row.key);
        ASSERT_NE(c, nullptr);
        EXPECT_EQ(c->info.name, row.text);
        EXPECT_EQ(c->info.filename, row.text);
        EXPECT_EQ(c->info.note, row.text);
        EXPECT_EQ(c->CriticalRegionKind(), row.tail);
        EXPECT_EQ(LawOf(row.key, Request({kX, kY})), nullptr);
        // Decided only by simulation: the test itself fails, keeping the statistic.
        ParametersSet request = Request({kX, kY});
        const std::unique_ptr<TestingResult> result(c->Test(&request));
        ASSERT_NE(result, nullptr);
        EXPECT_EQ(result->message, "Неизвестно предельное распределение для данного критерия");
    }
}

TEST(Zhang, StatisticsAgainstAComputationWrittenApart) {
    // /usr/bin/python3 with numpy: Zk, Za and Zc from Zhang's definitions,
    // ties ordered by value, then sample, then record (numpy.lexsort);
    // /tmp script zhang.py, not part of the build.
    const struct {
        std::vector<Values> samples;
        double zk, za, zc;
    } rows[] = {
        {{kX, kY}, 1.5575123567072886, 3.018504468964466, 2.6099001797728163},
        {{kX, kY, kZ}, 3.84718060641428, 2.8812308028501676, 2.4947001466465504},
        // One sample: every F_l equals F, so Zk = 0.
        {{kX}, 0.0, 3.208344136344877, 2.542126060495543},
        // Ties across the samples take consecutive ranks, the first sample's first.
        {{{1, 2, 2, 3}, {2, 4}}, 1.4289066433172264, 2.4657161141512804, 1.5763191495463207},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.samples.size());
        EXPECT_NEAR(StatisticOf(kZk, Request(row.samples)), row.zk, 1e-12);
        EXPECT_NEAR(StatisticOf(kZa, Request(row.samples)), row.za, 1e-12);
        EXPECT_NEAR(StatisticOf(kZc, Request(row.samples)), row.zc, 1e-12);
    }
}

TEST(Zhang, OneRecordSampleAddsNothingToZcAndEmptyInputIsNotComputed) {
    // ln(1 / 0.5 - 1) = 0: the record of a one-record sample adds nothing,
    // so Zc is the first sample's sum over the pooled N.
    const double withSingle = StatisticOf(kZc, Request({{1, 3, 5}, {100}}));
    // Ranks 1, 2, 3 of N = 4: own factors ln(5), 0, -ln(5).
    const double want = (std::log(5.0) * std::log(4 / 0.5 - 1) + -std::log(5.0) * std::log(4 / 2.5 - 1)) / 4;
    EXPECT_NEAR(withSingle, want, 1e-14);
    for (const char* name : {kZk, kZa, kZc}) {
        SCOPED_TRACE(name);
        EXPECT_EQ(StatisticOf(name, Request({kX, {}})), kStatisticNotComputed);
        EXPECT_EQ(StatisticOf(name, Request({})), kStatisticNotComputed);
    }
}

ParametersSet ChiRequest(const std::vector<Values>& samples, GroupingSettings* settings) {
    ParametersSet request = Request(samples);
    request.Set(NewParameterGroupingSettings(ParamKey::GroupingSettings, settings));
    return request;
}

TEST(ChiSquareHomogeneity, CountsOfTheOwnGroupingAgainstScipy) {
    // Intervals (-inf, -0.5), [-0.5, 0.5), [0.5, 1), [1, inf); counts
    // {4 2 0 2 / 2 3 4 2} and with kZ {5 0 0 1}. /usr/bin/python3, scipy 1.10.1:
    // scipy.stats.chi2_contingency(counts, correction=False)[0].
    EXPECT_NEAR(StatisticOf(kChi, ChiRequest({kX, kY}, new GroupingSettings(Values{-0.5, 0.5, 1.0}))),
                4.505303030303031, 1e-12);
    // The third sample's row has zeros in the intervals that kY fills.
    EXPECT_NEAR(StatisticOf(kChi, ChiRequest({kX, kY, kZ}, new GroupingSettings(Values{-0.5, 0.5, 1.0}))),
                10.674931129476581, 1e-12);
}

TEST(ChiSquareHomogeneity, BoundaryValuesAndEmptyIntervals) {
    // The value 2 of both samples lies on the boundary 2 and goes above it,
    // each in its own row: counts {1 1 / 1 1} give 0. The interval below -5
    // holds nothing pooled and adds nothing.
    EXPECT_NEAR(StatisticOf(kChi, ChiRequest({{1, 2}, {2, 1}}, new GroupingSettings(Values{-5.0, 2.0}))), 0.0, 1e-12);
    // Counts {2 0 / 0 2}: N (S - 1) = 4 (2 - 1) = 4, the pooled law of two
    // samples over two filled intervals.
    EXPECT_NEAR(StatisticOf(kChi, ChiRequest({{1, 1.5}, {2, 3}}, new GroupingSettings(Values{-5.0, 2.0}))), 4.0, 1e-12);
}

TEST(ChiSquareHomogeneity, DefaultGroupingOnOneSampleAndOnCopies) {
    const Values v = {0.3, 1.7, -0.2, 2.4, 0.9, 1.1, -1.3, 0.5, 2.0, 1.4, -0.7, 0.1, 3.1, -2.2};
    const std::unique_ptr<CriterionBase> c = Create(kChi);
    ParametersSet one = Request({v});
    one.Set(c->declaredParameters.Get(ParamKey::GroupingSettings)->Clone());
    EXPECT_NEAR(c->Statistic(&one), 0.0, 1e-12);
    ParametersSet copies = Request({v, v});
    copies.Set(c->declaredParameters.Get(ParamKey::GroupingSettings)->Clone());
    EXPECT_NEAR(c->Statistic(&copies), 0.0, 1e-12);
    EXPECT_EQ(StatisticOf(kChi, ChiRequest({v, {}}, new GroupingSettings)), kStatisticNotComputed);
}

// Grouped samples are tested on their own groups, whatever the request asks
// (here 7 equal-frequency intervals), and an exact sample is counted into
// those groups: (-inf, -1), [-1, 0), [0, 1), [1, inf). Counts {5 10 12 3 /
// 8 7 6 9} and with the exact sample {1 1 3 2}; /usr/bin/python3, scipy
// 1.10.1: scipy.stats.chi2_contingency(counts, correction=False) gives the
// statistic, the p-value and the degrees of freedom (4 - 1)(k - 1).
TEST(ChiSquareHomogeneity, GroupedSamplesAreTestedOnTheirOwnGroups) {
    const double B[3] = {-1, 0, 1};
    const double fa[4] = {5, 10, 12, 3}, fb[4] = {8, 7, 6, 9}, fc[3] = {4, 4, 4};
    const double other[2] = {-1, 0.5};
    auto grouped = [](const double* b, const double* f, int k) { return new Sample(b, f, k); };
    auto request = [](std::vector<Sample*> samples) {
        ParametersSet r;
        r.Set(new ParameterSamplesList(ParamKey::SamplesList, new std::vector<Sample*>(std::move(samples))));
        r.Set(NewParameterGroupingSettings(ParamKey::GroupingSettings, new GroupingSettings));
        return r;
    };
    struct Case {
        const char* what;
        ParametersSet request;
        double statistic, p, df;
    } cases[] = {
        {"two grouped", request({grouped(B, fa, 4), grouped(B, fb, 4)}), 6.221719457013575, 0.1013074947924554, 3},
        {"two grouped and an exact one",
         request({grouped(B, fa, 4), grouped(B, fb, 4), NewSample({-1.5, -0.5, 0.2, 0.7, 1.0, 2.0, 0.0})}),
         7.236810279667423, 0.2995013929516932, 6},
    };
    for (Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::unique_ptr<CriterionBase> chi = Create(kChi);
        EXPECT_NEAR(chi->Statistic(&c.request), c.statistic, 1e-12);
        const std::unique_ptr<Distribution> law = LawOf(kChi, c.request);
        EXPECT_DOUBLE_EQ(law->GetParameter(0), c.df / 2);
        const std::unique_ptr<TestingResult> result(chi->Test(&c.request));
        ASSERT_FALSE(result->failed) << result->message;
        EXPECT_NEAR(result->pValue, c.p, 1e-9);
    }
    // Grouped samples on other groups share no table.
    ParametersSet apart = request({grouped(B, fa, 4), grouped(other, fc, 3)});
    EXPECT_EQ(StatisticOf(kChi, apart), kStatisticNotComputed);
}

TEST(ChiSquareHomogeneity, DeclaredSettingsAndLaw) {
    const std::unique_ptr<CriterionBase> c = Create(kChi);
    EXPECT_EQ(c->info.name, "Критерий однородности Хи-квадрат");
    EXPECT_EQ(c->CriticalRegionKind(), kRightTail);
    const GroupingSettings* declared = c->declaredParameters.GetGroupingSettings(ParamKey::GroupingSettings);
    ASSERT_NE(declared, nullptr);
    EXPECT_EQ(declared->Type(), GR_EFG);
    EXPECT_EQ(declared->Intervals(), 7);
    // 7 intervals, 3 samples: (7 - 1)(3 - 1) = 12 degrees of freedom.
    const std::unique_ptr<Distribution> law = LawOf(kChi, ChiRequest({kX, kY, kZ}, new GroupingSettings));
    ASSERT_NE(dynamic_cast<DShift*>(law.get()), nullptr);
    EXPECT_DOUBLE_EQ(law->GetParameter(0), 6.0);  // the gamma shape
    EXPECT_DOUBLE_EQ(law->GetParameter(1), 2.0);  // the scale
    EXPECT_DOUBLE_EQ(law->GetParameter(2), 0.0);  // the shift
    // /usr/bin/python3: scipy.stats.chi2(12).cdf(10.0).
    EXPECT_NEAR(law->Cdf(10.0), 0.384039345166937, 1e-9);
}

}  // namespace
