// Bolshev's test: the transform of each sample in stored order, the pooling
// of every sample of the request, the hand-over to the auxiliary criterion
// (R goftest on the transformed values) and the requests it cannot serve.

#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "criteria/exponentiality/Bolshev.h"
#include "criteria/lists/ParameterCriteriaList.h"
#include "params/OptionParameters.h"
#include "params/ScalarParameters.h"
#include "params/StatOpt.h"
#include "tests/criteria/exponentiality/ExponentialityTestSupport.h"

namespace {

using namespace exptest;

Sample* MakeSample(const std::vector<double>& values) {
    std::vector<Observation> records;
    for (std::size_t i = 0; i < values.size(); ++i)
        records.emplace_back(static_cast<std::int32_t>(i + 1), values[i], values[i], 1);
    SampleHeader header;
    header.SetTitle("X");
    header.type = SampleType::Exact;
    return new Sample(header, records);
}

// A request as the windows make it: the samples, the options, and the
// criterion's own auxiliary list cloned in, or `auxiliary` in its place.
ParametersSet BolshevRequest(const std::vector<std::vector<double>>& samples, CriterionBase* auxiliary = nullptr) {
    ParametersSet request;
    auto* list = new std::vector<Sample*>;
    for (const auto& values : samples) list->push_back(MakeSample(values));
    request.Set(new ParameterSamplesList(ParamKey::SamplesList, list));
    request.Set(new ParameterStatisticOptions(ParamKey::StatisticOptions, new StatOpt));
    if (auxiliary != nullptr)
        request.Set(new ParameterCriteriaList(ParamKey::AuxillaryCriteriaList, new CriteriaVector{auxiliary}));
    else
        request.Set(Make("Criterion_ExponentialityBolshev")->declaredParameters.Get(ParamKey::AuxillaryCriteriaList)->Clone());
    return request;
}

std::vector<double> Stored(const Sample& s) {
    std::vector<double> v;
    for (int i = 0; i < s.Count(); ++i) v.push_back(s.xa(i));
    return v;
}

TEST(ExponentialityBolshev, TransformsEachSampleInStoredOrder) {
    std::string why;
    ParametersSet a = BolshevRequest({{1, 2, 3, 6}});
    const std::unique_ptr<Sample> t = Criterion_ExponentialityBolshev::BolshevTransformedSample(&a, &why);
    ASSERT_NE(t, nullptr) << why;
    EXPECT_EQ(t->Header().Title(), "temp");
    const std::vector<double> expected = {1.0 / 3, 0.25, 0.125};
    EXPECT_EQ(Stored(*t), expected);
    EXPECT_EQ(t->OrderedXa(0), 0.125);
    EXPECT_EQ(t->OrderedXa(2), 1.0 / 3);

    ParametersSet b = BolshevRequest({{2, 1, 6, 3}});
    const std::unique_ptr<Sample> u = Criterion_ExponentialityBolshev::BolshevTransformedSample(&b, &why);
    ASSERT_NE(u, nullptr) << why;
    ASSERT_EQ(u->Count(), 3);
    EXPECT_DOUBLE_EQ(u->xa(0), 2.0 / 3);
    EXPECT_DOUBLE_EQ(u->xa(1), 1.0 / 9);
    EXPECT_DOUBLE_EQ(u->xa(2), 0.421875);
}

// 4 + 6 records give 3 + 5 values, a single record none, whichever sample
// "SampleToTestIndex" names.
TEST(ExponentialityBolshev, PoolsEverySampleOfTheRequest) {
    ParametersSet request = BolshevRequest({{1, 2, 3, 6}, {7}, {2, 1, 6, 3, 5, 4}});
    request.Set(NewParameterInt("SampleToTestIndex", 1));
    std::string why;
    const std::unique_ptr<Sample> t = Criterion_ExponentialityBolshev::BolshevTransformedSample(&request, &why);
    ASSERT_NE(t, nullptr) << why;
    ASSERT_EQ(t->Count(), 8);
    EXPECT_DOUBLE_EQ(t->xa(2), 0.125);      // the last of the first sample
    EXPECT_DOUBLE_EQ(t->xa(3), 2.0 / 3);    // the first of the third
    EXPECT_DOUBLE_EQ(t->xa(7), std::pow(17.0 / 21, 5));
}

// R goftest: ad.test(u, "punif", estimated = FALSE)$statistic and
// pAD(A, n = Inf, lower.tail = FALSE, fast = FALSE), u the transformed
// values of each sample (numpy: (S[k-1]/S[k])**k), then of both pooled.
TEST(ExponentialityBolshev, DefaultIsTheAndersonDarlingTestOfUniformity) {
    const std::unique_ptr<CriterionBase> bolshev = Make("Criterion_ExponentialityBolshev");
    struct Case {
        std::vector<std::vector<double>> samples;
        double statistic, p;
    };
    const Case cases[] = {
        {{kA}, 0.335414190424656, 0.909381443582702},
        {{kB}, 0.739029298336064, 0.527099529871237},
        {{kA, kB}, 0.730581551383523, 0.533816999296705},
    };
    for (const Case& c : cases) {
        ParametersSet request = BolshevRequest(c.samples);
        ASSERT_TRUE(bolshev->AcceptsParameters(request));
        EXPECT_NEAR(bolshev->Statistic(&request), c.statistic, 1e-12);
        EXPECT_NEAR(bolshev->EstimationObjective(&request), -c.statistic, 1e-12);
        const std::unique_ptr<TestingResult> result(bolshev->Test(&request));
        ASSERT_NE(result, nullptr);
        ASSERT_FALSE(result->failed) << result->message;
        EXPECT_NEAR(result->statistic.left, c.statistic, 1e-12);
        EXPECT_NEAR(result->pValue, c.p, 1e-7);
    }
}

// The test windows send the declared placeholder under "StatisticOptions":
// it stands for the default options, so the test decides as above.
TEST(ExponentialityBolshev, TheDeclaredOptionsPlaceholderMeansTheDefaults) {
    const std::unique_ptr<CriterionBase> bolshev = Make("Criterion_ExponentialityBolshev");
    ParametersSet request = BolshevRequest({kA});
    request.Set(NewParameterInt(ParamKey::StatisticOptions, 1));
    EXPECT_NEAR(bolshev->Statistic(&request), 0.335414190424656, 1e-12);
    const std::unique_ptr<TestingResult> result(bolshev->Test(&request));
    ASSERT_FALSE(result->failed) << result->message;
    EXPECT_NEAR(result->pValue, 0.909381443582702, 1e-7);
}

// R goftest: cvm.test(u, "punif", estimated = FALSE)$statistic, u of sample A.
TEST(ExponentialityBolshev, AnotherAuxiliaryCriterionGivesItsVerdict) {
    ParametersSet request = BolshevRequest({kA}, Make("Criterion_GoodnessOfFitOmegaSmall").release());
    const std::unique_ptr<CriterionBase> bolshev = Make("Criterion_ExponentialityBolshev");
    EXPECT_NEAR(bolshev->Statistic(&request), 0.0620104681690634, 1e-12);
    const std::unique_ptr<TestingResult> result(bolshev->Test(&request));
    ASSERT_FALSE(result->failed) << result->message;
    EXPECT_NEAR(result->statistic.left, 0.0620104681690634, 1e-12);
}

TEST(ExponentialityBolshev, RequestsItCannotServeFailWithTheReason) {
    const std::unique_ptr<CriterionBase> bolshev = Make("Criterion_ExponentialityBolshev");
    ParametersSet noList = BolshevRequest({kA});
    noList.Remove(ParamKey::AuxillaryCriteriaList);
    ParametersSet emptyList = BolshevRequest({kA});
    emptyList.Set(new ParameterCriteriaList(ParamKey::AuxillaryCriteriaList, new CriteriaVector));
    ParametersSet noOptions = BolshevRequest({kA});
    noOptions.Remove(ParamKey::StatisticOptions);
    ParametersSet zeroSum = BolshevRequest({{0, 0, 1}});
    ParametersSet oneRecord = BolshevRequest({{3}, {}});
    const std::pair<ParametersSet*, const char*> cases[] = {
        {&noList, kBolshevNoAuxiliaryMessage},  {&emptyList, kBolshevNoAuxiliaryMessage},
        {&noOptions, kBolshevNoOptionsMessage}, {&zeroSum, kBolshevZeroSumMessage},
        {&oneRecord, kBolshevNoSampleMessage},
    };
    for (const auto& [request, message] : cases) {
        SCOPED_TRACE(message);
        const std::unique_ptr<TestingResult> result(bolshev->Test(request));
        ASSERT_NE(result, nullptr);
        EXPECT_TRUE(result->failed);
        EXPECT_EQ(result->message, message);
        EXPECT_EQ(bolshev->Statistic(request), -1e100);
        EXPECT_EQ(bolshev->EstimationObjective(request), -1e100);
    }
    EXPECT_FALSE(bolshev->AcceptsParameters(noList));
    EXPECT_FALSE(bolshev->AcceptsParameters(noOptions));
}

// Each instance holds an Anderson-Darling criterion of its own among its
// declared inputs.
TEST(ExponentialityBolshev, DeclaresItsOwnAuxiliaryCriterion) {
    const std::unique_ptr<CriterionBase> bolshev = Make("Criterion_ExponentialityBolshev");
    const std::unique_ptr<CriterionBase> twin(bolshev->Clone());
    for (const CriterionBase* c : {bolshev.get(), twin.get()}) {
        ASSERT_EQ(c->declaredParameters.Size(), 3u);
        EXPECT_EQ(c->declaredParameters.Get("SamplesList")->GetInt(), 1);
        EXPECT_EQ(c->declaredParameters.Get("StatisticOptions")->GetInt(), 1);
        const CriteriaVector* list = c->declaredParameters.Get("AuxillaryCriteriaList")->GetCriteria();
        ASSERT_EQ(list->size(), 1u);
        EXPECT_EQ(list->front()->GetName(), "Criterion_GoodnessOfFitOmegaBig");
    }
    EXPECT_NE(bolshev->declaredParameters.Get("AuxillaryCriteriaList")->GetCriteria()->front(),
              twin->declaredParameters.Get("AuxillaryCriteriaList")->GetCriteria()->front());
}

}  // namespace
