// The control-chart and sample-characteristic criteria: their statistics on
// small samples and against independent computations, the samples they are
// not defined for, their decisions, and their registration in category 13.

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "criteria/framework/Criterion_QuantilesTableBased.h"
#include "criteria/framework/Criterion_StatisticDistributionBased.h"
#include "criteria/framework/QuantilesTablesManager.h"
#include "criteria/framework/TestManager.h"
#include "criteria/shewhart/CardAverage.h"
#include "criteria/shewhart/CardExtremes.h"
#include "criteria/shewhart/CardIndivid.h"
#include "criteria/shewhart/CardMedian.h"
#include "criteria/shewhart/CardMovingAverage.h"
#include "criteria/shewhart/CardMovingMedian.h"
#include "criteria/shewhart/CardRange.h"
#include "criteria/shewhart/CardStanDeviations.h"
#include "criteria/shewhart/DeviationCharacteristics.h"
#include "criteria/shewhart/KurtosisCharacteristics.h"
#include "criteria/shewhart/RangeCharacteristics.h"
#include "criteria/shewhart/SkewnessCharacteristics.h"
#include "criteria/shewhart/VariationCharacteristics.h"
#include "params/ParameterKeys.h"
#include "params/ScalarParameters.h"
#include "platform/TextEncoding.h"
#include "samples/Sample.h"
#include "tests/support/TestSupport.h"
#include "transforms/ListParameters.h"

namespace {

constexpr double kNotComputed = -1e100;
constexpr double kNotCharted = 1e100;

struct Record {
    double left;
    double right;
    std::int64_t weight;
};

std::vector<Record> Exact(const std::vector<double>& values) {
    std::vector<Record> records;
    for (double x : values) records.push_back({x, x, 1});
    return records;
}

Sample* NewSample(const std::vector<Record>& records) {
    std::vector<Observation> observations;
    bool exact = true;
    for (std::size_t i = 0; i < records.size(); ++i) {
        const Record& r = records[i];
        observations.emplace_back(static_cast<std::int32_t>(i + 1), r.left, r.right, r.weight);
        exact = exact && r.left == r.right;
    }
    SampleHeader header;
    header.SetTitle("X");
    header.type = exact ? SampleType::Exact : SampleType::Segment;
    return new Sample(header, observations);
}

// A request whose "SamplesList" owns one sample of the records.
ParametersSet Request(const std::vector<Record>& records) {
    ParametersSet request;
    request.Set(new ParameterSamplesList(ParamKey::SamplesList, new std::vector<Sample*>{NewSample(records)}));
    return request;
}

std::vector<std::unique_ptr<CriterionBase>> ControlCharts() {
    std::vector<std::unique_ptr<CriterionBase>> charts;
    charts.emplace_back(new Criterion_CardAverage);
    charts.emplace_back(new Criterion_CardMedian);
    charts.emplace_back(new Criterion_CardMovingAverage);
    charts.emplace_back(new Criterion_CardMovingMedian);
    charts.emplace_back(new Criterion_CardExtremes);
    charts.emplace_back(new Criterion_CardIndivid);
    charts.emplace_back(new Criterion_CardRange);
    charts.emplace_back(new Criterion_CardStanDeviations);
    return charts;
}

std::vector<std::unique_ptr<CriterionBase>> Characteristics() {
    std::vector<std::unique_ptr<CriterionBase>> characteristics;
    characteristics.emplace_back(new Criterion_KurtosisCharacteristics);
    characteristics.emplace_back(new Criterion_RangeCharacteristics);
    characteristics.emplace_back(new Criterion_SkewnessCharacteristics);
    characteristics.emplace_back(new Criterion_DeviationCharacteristics);
    characteristics.emplace_back(new Criterion_VariationCharacteristics);
    return characteristics;
}

// Exact for the marks and for values that come out exactly; otherwise to a
// few units in the last place of the reference.
void ExpectStatistic(double actual, double expected, const std::string& what) {
    if (expected == kNotComputed || expected == kNotCharted || expected == std::floor(expected))
        EXPECT_EQ(actual, expected) << what;
    else
        EXPECT_NEAR(actual, expected, 4e-15 * std::fabs(expected)) << what;
}

// Random samples drawn once with numpy (default_rng(2026): normal(10, 2, 7),
// exponential(3, 10), uniform(-1, 5, 6), rounded to 4 places) and written in.
const std::vector<double> kNormal7 = {8.4138, 10.4811, 6.2073, 12.7915, 11.2766, 9.4159, 9.3761};
const std::vector<double> kExponential10 = {0.0558, 2.7351, 1.9037, 5.0668, 8.3446,
                                            4.1178, 1.3443, 0.5015, 1.6484, 0.8326};
const std::vector<double> kUniform6 = {1.0329, 0.6674, 0.358, 2.1549, 1.5855, 2.9791};

TEST(ControlCharts, StatisticsOfTheRecords) {
    struct Case {
        const char* what;
        std::vector<Record> records;
        // mean, median, moving mean, moving median, extreme, individual,
        // range, standard deviation (n - 1).
        double expected[8];
    } cases[] = {
        {"1 2 3 4", Exact({1, 2, 3, 4}),
         {2.5, 2.5, 2.5, 2.5, 1, kNotCharted, 3, std::sqrt(5.0 / 3.0)}},
        {"7 alone", Exact({7}), {7, 7, 7, 7, 7, 7, 0, kNotComputed}},
        // The median from the sorted values, the extreme value the first
        // stored.
        {"stored 5 1 3", Exact({5, 1, 3}), {3, 3, 3, 3, 5, kNotCharted, 4, 2}},
        // Weights are not counted: the unweighted mean; no median chart.
        {"weights 2 and 1", {{1, 1, 2}, {4, 4, 1}},
         {2.5, kNotCharted, 2.5, kNotCharted, 1, kNotCharted, 3, std::sqrt(4.5)}},
        // An interval record counts with its left bound.
        {"interval [2, 6] then 4", {{2, 6, 1}, {4, 4, 1}}, {3, 3, 3, 3, 2, kNotCharted, 2, std::sqrt(2.0)}},
        // numpy 1.24.2: mean, median, ptp, std(ddof=1).
        {"normal 7", Exact(kNormal7),
         {9.7089, 9.4159, 9.7089, 9.4159, 8.4138, kNotCharted, 6.584199999999999, 2.109166118793554}},
        {"exponential 10", Exact(kExponential10),
         {2.6550599999999998, 1.7760500000000001, 2.6550599999999998, 1.7760500000000001, 0.0558, kNotCharted,
          8.2888, 2.546123450005256}},
        {"uniform 6", Exact(kUniform6),
         {1.4629666666666665, 1.3092, 1.4629666666666665, 1.3092, 1.0329, kNotCharted, 2.6210999999999998,
          0.9829833603203396}},
    };
    const auto charts = ControlCharts();
    for (const Case& c : cases) {
        ParametersSet request = Request(c.records);
        for (std::size_t k = 0; k < charts.size(); ++k)
            ExpectStatistic(charts[k]->Statistic(&request), c.expected[k], c.what + (" " + charts[k]->GetName()));
    }
}

TEST(Characteristics, StatisticsOfTheRecords) {
    struct Case {
        const char* what;
        std::vector<Record> records;
        // kurtosis, range, skewness, standard deviation (n), variation.
        double expected[5];
    } cases[] = {
        {"1 2 3 4", Exact({1, 2, 3, 4}), {2.5625 / 1.5625, 3, 0, std::sqrt(1.25), std::sqrt(1.25) / 2.5}},
        // scipy 1.10.1: kurtosis(fisher=False, bias=True), skew(bias=True),
        // numpy.std(ddof=0), variation; the range by numpy.ptp.
        {"2 2 2 2 10", Exact({2, 2, 2, 2, 10}), {3.25, 8, 1.5, 3.2, 0.888888888888889}},
        {"10 2 2 2 2", Exact({10, 2, 2, 2, 2}), {3.25, 8, 1.5, 3.2, 0.888888888888889}},
        // The range from the sorted values; the deviation that of 1 5 9.
        {"stored 9 1 5", Exact({9, 1, 5}), {1.5, 8, 0, 3.265986323710904, 0.6531972647421809}},
        // A record of weight 3 counts once: these are the values 1, 2, 3, 4.
        {"weight 3", {{1, 1, 1}, {2, 2, 3}, {3, 3, 1}, {4, 4, 1}},
         {2.5625 / 1.5625, 3, 0, std::sqrt(1.25), std::sqrt(1.25) / 2.5}},
        {"normal 7", Exact(kNormal7),
         {2.455004477718692, 6.584199999999999, -0.2218419084179878, 1.9527083865383337, 0.20112560501584462}},
        {"exponential 10", Exact(kExponential10),
         {3.433403453473309, 8.2888, 1.1639518451435713, 2.4154647917947387, 0.9097590230709434}},
        {"uniform 6", Exact(kUniform6),
         {1.9121866307962259, 2.6210999999999998, 0.4350354795562348, 0.8973369334994643, 0.6133679966502753}},
    };
    const auto characteristics = Characteristics();
    for (const Case& c : cases) {
        ParametersSet request = Request(c.records);
        for (std::size_t k = 0; k < characteristics.size(); ++k) {
            const double s = characteristics[k]->Statistic(&request);
            const std::string what = c.what + (" " + characteristics[k]->GetName());
            // The skewness of a symmetric sample is 0 up to rounding.
            if (c.expected[k] == 0)
                EXPECT_NEAR(s, 0, 1e-15) << what;
            else
                ExpectStatistic(s, c.expected[k], what);
        }
    }
}

// Samples a statistic is not defined for give the not-computed mark, and
// every decision refuses it instead of a verdict.
TEST(ShewhartCriteria, UndefinedStatisticsAreRefused) {
    ParametersSet noSamples;
    ParametersSet emptySample = Request(std::vector<Record>{});
    ParametersSet indexOutside = Request(Exact({1, 2}));
    indexOutside.Set(NewParameterInt("SampleToTestIndex", 1));
    ParametersSet single = Request(Exact({7}));
    ParametersSet constant = Request(Exact({0.1, 0.1, 0.1}));
    ParametersSet zeroMean = Request(Exact({-1, 1}));
    ParametersSet constantZero = Request(Exact({0, 0, 0}));

    struct Case {
        CriterionBase* criterion;
        ParametersSet* request;
    };
    std::vector<std::unique_ptr<CriterionBase>> all = ControlCharts();
    for (auto& c : Characteristics()) all.push_back(std::move(c));
    std::vector<Case> cases;
    for (auto& criterion : all)
        for (ParametersSet* request : {&noSamples, &emptySample, &indexOutside})
            cases.push_back({criterion.get(), request});
    Criterion_CardStanDeviations sd;
    Criterion_KurtosisCharacteristics kurtosis;
    Criterion_SkewnessCharacteristics skewness;
    Criterion_VariationCharacteristics variation;
    cases.push_back({&sd, &single});
    cases.push_back({&kurtosis, &constant});
    cases.push_back({&skewness, &constant});
    cases.push_back({&variation, &zeroMean});
    cases.push_back({&variation, &constantZero});

    for (const Case& c : cases) {
        EXPECT_EQ(c.criterion->Statistic(c.request), kNotComputed) << c.criterion->GetName();
        const std::unique_ptr<TestingResult> r(c.criterion->Test(c.request));
        ASSERT_NE(r, nullptr);
        EXPECT_TRUE(r->failed) << c.criterion->GetName();
        EXPECT_EQ(r->errorCode, 0);
        EXPECT_EQ(r->message, kStatisticNotComputedMessage) << c.criterion->GetName();
        EXPECT_EQ(r->statistic.left, kNotComputed);
    }

    // Where a spread of 0 does not divide, it is a value. The mean of three
    // 0.1 is 0.10000000000000002, so the deviations are rounding noise and
    // the mean of squares falls short of m^2: a root of 0, not of a
    // negative number.
    Criterion_DeviationCharacteristics deviation;
    Criterion_CardRange range;
    EXPECT_NEAR(deviation.Statistic(&constant), 0, 1e-16);
    EXPECT_EQ(variation.Statistic(&constant), 0);
    EXPECT_EQ(range.Statistic(&constant), 0);
}

// Tables for one and two records under the names of the table-based
// criteria, so that a decision is possible wherever the chart is drawn.
class ShewhartDecision : public ::testing::Test {
protected:
    void SetUp() override {
        std::string text;
        for (const char* name : {"Criterion_CardMedian", "Criterion_CardMovingMedian", "Criterion_CardIndivid",
                                 "Criterion_RangeCharacteristics"})
            text += "<criterion name=\"" + std::string(name) +
                    "\"><table volumes_count=\"1\" probabilities=\"0.9 0.95 0.99\">"
                    "<row volumes=\"1\" data=\"10 20 30\"/><row volumes=\"2\" data=\"10 20 30\"/>"
                    "<row volumes=\"4\" data=\"1 2 3\"/></table></criterion>";
        const std::string path = varko::test::WorkDir() + "/shewhart.qtx";
        std::ofstream(platform::ToOsPath(path), std::ios::binary) << text;
        QuantilesTablesManager::Instance()->Clear();
        ASSERT_EQ(QuantilesTablesManager::Instance()->LoadFile(path), 0);
    }
    void TearDown() override { QuantilesTablesManager::Destroy(); }
};

// The median of a weighted sample and the individual value of several
// records are not drawn: a failed result, not the rejection at every level
// that their mark 1e100 would get from the tables.
TEST_F(ShewhartDecision, ChartsNotDrawnFailWithTheirMessage) {
    ParametersSet weighted = Request(std::vector<Record>{{1, 1, 2}, {4, 4, 1}});
    ParametersSet unweighted = Request(Exact({1, 4}));
    ParametersSet one = Request(Exact({25}));

    const char* const kWeighted = "Статистика критерия не определена для выборки с весами наблюдений";
    const char* const kSeveral = "Статистика критерия определена только для выборки из одного наблюдения";
    Criterion_CardMedian median;
    Criterion_CardMovingMedian movingMedian;
    Criterion_CardIndivid individual;
    struct Case {
        CriterionBase* chart;
        ParametersSet* notDrawn;
        const char* message;
        ParametersSet* drawn;
        double p;
    } cases[] = {
        // The drawn charts: 2.5 is within the 0.9 point, 25 past the 0.95
        // point and within the 0.99 point.
        {&median, &weighted, kWeighted, &unweighted, 0.1},
        {&movingMedian, &weighted, kWeighted, &unweighted, 0.1},
        {&individual, &unweighted, kSeveral, &one, 0.01},
    };
    for (const Case& c : cases) {
        const std::unique_ptr<TestingResult> refused(c.chart->Test(c.notDrawn));
        EXPECT_TRUE(refused->failed) << c.chart->GetName();
        EXPECT_EQ(refused->errorCode, 0);
        EXPECT_EQ(refused->message, c.message);
        EXPECT_EQ(refused->statistic.left, kNotCharted);
        EXPECT_EQ(refused->pValue, 0);

        const std::unique_ptr<TestingResult> decided(c.chart->Test(c.drawn));
        EXPECT_FALSE(decided->failed) << c.chart->GetName() << " " << decided->message;
        EXPECT_NEAR(decided->pValue, c.p, 1e-15) << c.chart->GetName();
    }
}

TEST_F(ShewhartDecision, TableBasedCharacteristicIsDecidedByItsTable) {
    // Range 3 of four records lies above the 0.99 point.
    ParametersSet request = Request(Exact({1, 2, 3, 4}));
    Criterion_RangeCharacteristics range;
    const std::unique_ptr<TestingResult> r(range.Test(&request));
    EXPECT_FALSE(r->failed) << r->message;
    EXPECT_EQ(r->statistic.left, 3);
    EXPECT_NEAR(r->pValue, 0.01, 1e-15);
}

// The three characteristics without a limiting law cannot be decided by
// Test, but keep their statistic for the caller to show or simulate.
TEST(Characteristics, WithoutLimitingLawFailAndKeepTheStatistic) {
    ParametersSet request = Request(Exact({1, 2, 3, 4}));
    Criterion_KurtosisCharacteristics kurtosis;
    Criterion_DeviationCharacteristics deviation;
    Criterion_VariationCharacteristics variation;
    const struct {
        Criterion_StatisticDistributionBased* criterion;
        double statistic;
    } cases[] = {{&kurtosis, 1.64}, {&deviation, std::sqrt(1.25)}, {&variation, std::sqrt(1.25) / 2.5}};
    for (const auto& c : cases) {
        EXPECT_EQ(std::unique_ptr<Distribution>(c.criterion->LimitingLaw(&request)), nullptr);
        const std::unique_ptr<TestingResult> r(c.criterion->Test(&request));
        ASSERT_NE(r, nullptr);
        EXPECT_TRUE(r->failed);
        EXPECT_EQ(r->errorCode, 0);
        EXPECT_EQ(r->message, kNoLimitingLawMessage);
        EXPECT_NEAR(r->statistic.left, c.statistic, 1e-15) << c.criterion->GetName();
        EXPECT_EQ(r->statistic.right, r->statistic.left);
    }
    // The tested sample is still its owner's, whole.
    Sample* sample = request.GetSampleToTest(ParamKey::SamplesList);
    ASSERT_NE(sample, nullptr);
    EXPECT_EQ(sample->Count(), 4);
    EXPECT_EQ(sample->xa(3), 4);
    EXPECT_EQ(sample->OrderedXa(0), 1);
}

TEST(ShewhartRegistry, ThirteenCriteriaUnderCategory13) {
    struct Expected {
        const char* name;
        const char* title;
        bool byTables;
    } expected[] = {
        // In byte order of the names.
        {"Criterion_CardAverage", "Карта Шухарта для средних", true},
        {"Criterion_CardExtremes", "Карта Шухарта экстремальных значений", true},
        {"Criterion_CardIndivid", "Карта Шухарта отдельных значений", true},
        {"Criterion_CardMedian", "Карта Шухарта для медиан", true},
        {"Criterion_CardMovingAverage", "Карта Шухарта для скользящего среднего", true},
        {"Criterion_CardMovingMedian", "Карта Шухарта для скользящей медианы", true},
        {"Criterion_CardRange", "Карта Шухарта для размахов", true},
        {"Criterion_CardStanDeviations", "Карта Шухарта стандартных отклонений", true},
        {"Criterion_DeviationCharacteristics", "Стандартное отклонение", false},
        {"Criterion_KurtosisCharacteristics", "Коэффициент эксцесса", false},
        {"Criterion_RangeCharacteristics", "Размах выборки", true},
        {"Criterion_SkewnessCharacteristics", "Коэффициент асимметрии", true},
        {"Criterion_VariationCharacteristics", "Коэффициент вариации", false},
    };
    std::vector<CriterionBase*> registered;
    TestManager::Instance()->GetByCategory(registered, kCategoryControlCharts);
    ASSERT_EQ(registered.size(), std::size(expected));
    for (std::size_t i = 0; i < registered.size(); ++i) {
        const CriterionBase* prototype = registered[i];
        const Expected& e = expected[i];
        ASSERT_EQ(prototype->GetName(), e.name);
        EXPECT_EQ(prototype->info.name, e.title);
        EXPECT_EQ(prototype->info.note, e.title);
        EXPECT_EQ(prototype->info.filename, "");
        EXPECT_EQ(prototype->info.nonparametric, 1);
        EXPECT_EQ(prototype->CriticalRegionKind(), kRightTail);
        EXPECT_EQ(dynamic_cast<const Criterion_QuantilesTableBased*>(prototype) != nullptr, e.byTables) << e.name;
        EXPECT_EQ(dynamic_cast<const Criterion_StatisticDistributionBased*>(prototype) != nullptr, !e.byTables);

        // A clone is a new object of the class that declares its own input.
        const std::unique_ptr<CriterionBase> clone(TestManager::Instance()->CreateByName(e.name));
        ASSERT_NE(clone, nullptr);
        EXPECT_NE(clone.get(), prototype);
        EXPECT_EQ(clone->GetName(), e.name);
        EXPECT_EQ(typeid(*clone), typeid(*prototype));
        ASSERT_EQ(clone->declaredParameters.Size(), 1u);
        Parameter* samples = clone->declaredParameters.Get(ParamKey::SamplesList);
        ASSERT_NE(samples, nullptr) << e.name;
        EXPECT_EQ(samples->GetInt(), 1);
        ParametersSet request = Request(Exact({1, 2}));
        EXPECT_TRUE(clone->AcceptsParameters(request));
        EXPECT_FALSE(clone->AcceptsParameters(ParametersSet()));
    }
}

}  // namespace
