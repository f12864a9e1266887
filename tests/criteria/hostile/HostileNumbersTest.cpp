// Every registered criterion on samples of hostile numbers: a value that is
// not a number, infinities, values near the largest double, denormals. Each
// Test returns without throwing, and gives either a failed result with its
// reason or a finite statistic with a p-value in [0, 1]; a sample holding a
// value that is not a number gets one and the same failed result from every
// criterion.

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "criteria/framework/CriterionBase.h"
#include "criteria/framework/QuantilesTablesManager.h"
#include "criteria/framework/TestManager.h"
#include "criteria/gof/NoughabiKulbakLeibler.h"
#include "distributions/Distribution.h"
#include "distributions/LawText.h"
#include "params/GroupingSettings.h"
#include "params/OptionParameters.h"
#include "params/ParameterKeys.h"
#include "params/ScalarParameters.h"
#include "params/StatOpt.h"
#include "samples/Sample.h"
#include "transforms/ListParameters.h"

namespace {

const double kNaN = std::numeric_limits<double>::quiet_NaN();
const double kInf = std::numeric_limits<double>::infinity();

constexpr int kSize = 20;

// The plain values: spread over (0.05, 0.95), so that they fit the laws of
// exponentiality and uniformity as well as the normal one; every sample of a
// request a little different.
std::vector<double> PlainValues(int sampleIndex) {
    std::vector<double> values;
    for (int i = 0; i < kSize + sampleIndex; ++i)
        values.push_back(0.05 + 0.9 * std::fmod(0.137 + 0.618034 * (i + 3 * sampleIndex), 1.0));
    return values;
}

// How a request's samples turn hostile.
struct Hostility {
    const char* name;
    double (*map)(double x, int sampleIndex, int recordIndex);
};

const Hostility kHostile[] = {
    {"not a number", [](double x, int s, int i) { return s == 0 && i == 3 ? kNaN : x; }},
    {"+infinity", [](double x, int s, int i) { return s == 0 && i == 3 ? kInf : x; }},
    {"-infinity", [](double x, int s, int i) { return s == 0 && i == 3 ? -kInf : x; }},
    {"near the largest double", [](double x, int, int) { return 1e308 * (0.5 + x); }},
    {"largest doubles of both signs", [](double x, int, int) { return 1.7e308 * (2 * x - 1); }},
    {"first sample near the largest double", [](double x, int s, int) { return s == 0 ? 1e308 * (0.5 + x) : x; }},
    {"denormals", [](double x, int, int) { return 1e-310 * (0.5 + x); }},
    {"first sample denormal", [](double x, int s, int) { return s == 0 ? 1e-310 * (0.5 + x) : x; }},
};

Sample* NewSample(const std::vector<double>& values) {
    std::vector<Observation> records;
    for (std::size_t i = 0; i < values.size(); ++i)
        records.emplace_back(static_cast<std::int32_t>(i + 1), values[i], values[i], 1);
    SampleHeader header;
    header.SetTitle("X");
    header.type = SampleType::Exact;
    auto* sample = new Sample(header, records);
    // The header's bounds, as a sample read or simulated carries them.
    sample->RefreshBoundsFromData();
    return sample;
}

// The law each family is tested against, as the tables were simulated.
std::string LawText(const CriterionBase& criterion, bool estimated) {
    switch (criterion.info.group) {
    case 5: return "D1()";
    case 12: return "D0()";
    default: return estimated ? "D9(0.5?,0.3?)" : "D9(0.5,0.3)";
    }
}

// The samples a criterion declares: one, two, or (0) any number, tried with two.
int SampleCount(const CriterionBase& criterion) {
    Parameter* p = criterion.declaredParameters.Get(ParamKey::SamplesList);
    const int k = p != nullptr ? p->GetInt() : 1;
    return k >= 1 ? k : 2;
}

// A request as the hypothesis-test window makes it: the samples, a law for
// each, default options, own grouping points for the discrete tests, and the
// criterion's other inputs at their declared defaults.
std::unique_ptr<ParametersSet> MakeRequest(const CriterionBase& criterion, const Hostility* hostility,
                                           bool estimated = false) {
    auto request = std::make_unique<ParametersSet>();
    auto* samples = new std::vector<Sample*>;
    auto* laws = new DistributionsList;
    for (int s = 0; s < SampleCount(criterion); ++s) {
        std::vector<double> values = PlainValues(s);
        if (hostility != nullptr)
            for (std::size_t i = 0; i < values.size(); ++i)
                values[i] = hostility->map(values[i], s, static_cast<int>(i));
        samples->push_back(NewSample(values));
        laws->push_back(ParseDistribution(LawText(criterion, estimated), nullptr));
    }
    request->Set(new ParameterSamplesList(ParamKey::SamplesList, samples));
    request->Set(new ParameterDistributionsList(ParamKey::DistributionsList, laws));
    request->Set(new ParameterStatisticOptions(ParamKey::StatisticOptions, new StatOpt));
    request->Set(NewParameterInt(ParamKey::SampleToTestIndex, 0));
    if (criterion.info.group == 11)
        request->Set(new ParameterGroupingSettings(ParamKey::GroupingSettings,
                                                   new GroupingSettings(std::vector<double>{0.25, 0.5, 0.75})));
    else
        request->Set(new ParameterGroupingSettings(ParamKey::GroupingSettings, new GroupingSettings));
    request->Merge(criterion.declaredParameters);
    return request;
}

// Test of the criterion on the request; a throw is recorded as a failure of
// the test and answered with null.
std::unique_ptr<TestingResult> TestWithoutThrow(CriterionBase& criterion, ParametersSet& request,
                                                const std::string& what) {
    try {
        return std::unique_ptr<TestingResult>(criterion.Test(&request));
    } catch (const std::exception& e) {
        ADD_FAILURE() << what << ": threw " << e.what();
    } catch (...) {
        ADD_FAILURE() << what << ": threw";
    }
    return nullptr;
}

// A failed result with its reason, or a verdict on a finite statistic.
void ExpectSound(const TestingResult& r, const std::string& what) {
    if (r.failed) {
        EXPECT_FALSE(r.message.empty()) << what;
        return;
    }
    const Observation& s = r.statistic;
    EXPECT_FALSE(std::isnan(s.left) || std::isnan(s.right)) << what;
    if (s.Kind() == Observation::KindExact) EXPECT_TRUE(std::isfinite(s.left)) << what << ": statistic " << s.left;
    EXPECT_TRUE(r.pValue >= 0 && r.pValue <= 1) << what << ": p " << r.pValue;
    for (double level : r.rejectionLevels) EXPECT_TRUE(level >= 0 && level <= 1) << what << ": level " << level;
}

class HostileNumbers : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        QuantilesTablesManager::Instance()->LoadFolder(std::string(VARKO_SOURCE_DIR) + "/quantiles");
    }
    static void TearDownTestSuite() { QuantilesTablesManager::Destroy(); }

    static std::vector<CriterionBase*> All() {
        std::vector<CriterionBase*> all;
        TestManager::Instance()->GetAll(all);
        return all;
    }
};

TEST_F(HostileNumbers, EveryCriterionFailsOrGivesASoundVerdict) {
    const std::vector<CriterionBase*> all = All();
    ASSERT_GT(all.size(), 300u);
    int verdictsOnPlainSamples = 0;
    for (CriterionBase* criterion : all) {
        const std::string name = criterion->GetName();
        std::unique_ptr<ParametersSet> plainRequest = MakeRequest(*criterion, nullptr);
        if (!criterion->AcceptsParameters(*plainRequest)) {
            ADD_FAILURE() << name << " refuses the request";
            continue;
        }
        const std::unique_ptr<TestingResult> plain = TestWithoutThrow(*criterion, *plainRequest, name);
        if (plain != nullptr) ExpectSound(*plain, name + " on plain values");
        if (plain != nullptr && !plain->failed) ++verdictsOnPlainSamples;
        for (bool estimated : {false, true}) {
            if (estimated && criterion->info.group != 4) continue;
            for (const Hostility& hostility : kHostile) {
                const std::string what = name + " on " + hostility.name + (estimated ? ", estimated law" : "");
                std::unique_ptr<ParametersSet> request = MakeRequest(*criterion, &hostility, estimated);
                const std::unique_ptr<TestingResult> r = TestWithoutThrow(*criterion, *request, what);
                // Only a criterion that never decides answers null.
                if (r == nullptr) {
                    EXPECT_EQ(plain, nullptr) << what;
                    continue;
                }
                ExpectSound(*r, what);
                if (std::isnan(hostility.map(0.5, 0, 3)))
                    EXPECT_EQ(r->message, kSampleNotNumbersMessage) << what;
                else
                    EXPECT_NE(r->message, kSampleNotNumbersMessage) << what;
            }
        }
    }
    // The requests are such that most criteria decide on plain samples, so
    // that the hostile ones reach their statistics.
    EXPECT_GT(verdictsOnPlainSamples, 300);
}

// Statistics that overflow on finite data were decided with p = 0; now they
// are failed results that still show the statistic.
TEST_F(HostileNumbers, OverflowingStatisticsAreNotComputed) {
    const Hostility& huge = kHostile[3];
    const Hostility& bothSigns = kHostile[4];
    const Hostility& firstHuge = kHostile[5];
    const Hostility& firstDenormal = kHostile[7];
    const Hostility& plusInfinity = kHostile[1];
    struct Case {
        const char* criterion;
        const Hostility* hostility;
    } cases[] = {
        {"Criterion_CardAverage", &huge},
        {"Criterion_CardAverage", &plusInfinity},
        {"Criterion_CardMovingAverage", &huge},
        {"Criterion_CardRange", &bothSigns},
        {"Criterion_CardStanDeviations", &huge},
        {"Criterion_RangeCharacteristics", &bothSigns},
        {"Criterion_HomogeneityFcriterion", &firstHuge},
        {"Criterion_HomogeneityHartleycriterion", &firstHuge},
        {"Criterion_HomogeneityCadwellLeslieBrown", &firstDenormal},
        {"Criterion_HomogeneityRatioScale", &plusInfinity},
    };
    for (const Case& c : cases) {
        const std::string what = std::string(c.criterion) + " on " + c.hostility->name;
        const std::unique_ptr<CriterionBase> criterion(TestManager::Instance()->CreateByName(c.criterion));
        ASSERT_NE(criterion, nullptr) << c.criterion;
        const std::unique_ptr<ParametersSet> plainRequest = MakeRequest(*criterion, nullptr);
        const std::unique_ptr<TestingResult> plain(criterion->Test(plainRequest.get()));
        ASSERT_NE(plain, nullptr);
        EXPECT_FALSE(plain->failed) << c.criterion << ": " << plain->message;

        const std::unique_ptr<ParametersSet> request = MakeRequest(*criterion, c.hostility);
        const std::unique_ptr<TestingResult> r(criterion->Test(request.get()));
        ASSERT_NE(r, nullptr);
        EXPECT_TRUE(r->failed) << what;
        EXPECT_EQ(r->message, kStatisticNotComputedMessage) << what;
        EXPECT_TRUE(std::isinf(r->statistic.left)) << what << ": " << r->statistic.left;
        EXPECT_EQ(r->pValue, 0) << what;
    }
}

// The window search of the Noughabi test took x - x for a tie of x with
// itself, which is no number for an infinite x: it never moved on.
TEST_F(HostileNumbers, NoughabiWindowMovesPastInfinities) {
    const std::unique_ptr<Sample> sample(NewSample({kInf, 0.4, -kInf, 0.4, 0.2, 0.4, kInf, 0.9}));
    sample->Sort();
    // Runs -inf, 0.2, 0.4 x3, 0.9, inf, inf: the longest is 3, the window 3 / 2 + 1.
    EXPECT_EQ(NoughabiWindow(*sample, GofBound::Left), 2);
    EXPECT_EQ(NoughabiWindow(*sample, GofBound::Centre), 2);

    const std::unique_ptr<CriterionBase> criterion(
        TestManager::Instance()->CreateByName("Criterion_GoodnessOfFitNoughabiKulbakLeibler"));
    ASSERT_NE(criterion, nullptr);
    for (const Hostility* hostility : {&kHostile[0], &kHostile[1], &kHostile[2]}) {
        for (bool estimated : {false, true}) {
            const std::unique_ptr<ParametersSet> request = MakeRequest(*criterion, hostility, estimated);
            const std::unique_ptr<TestingResult> r(criterion->Test(request.get()));
            ASSERT_NE(r, nullptr);
            ExpectSound(*r, hostility->name);
        }
    }
}

}  // namespace
