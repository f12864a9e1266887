// A request's criterion as the objective of minimum-distance estimation.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "criteria/framework/CriterionBase.h"
#include "criteria/framework/CriterionEstimation.h"
#include "distributions/D9Normal.h"
#include "distributions/DScale.h"
#include "distributions/DShift.h"
#include "params/GroupingSettings.h"
#include "params/OptionParameters.h"
#include "params/ParameterKeys.h"
#include "params/ParametersSet.h"
#include "params/StatOpt.h"
#include "samples/EstimateParameters.h"
#include "samples/Sample.h"

namespace {

// Its statistic is a distance of the law's shift from the sample's mean and
// of its scale from 2; it keeps the type of the grouping it was handed (-1
// for none).
class DistanceCriterion : public CriterionBase {
public:
    std::string GetName() const override { return "Criterion_TestDistance"; }
    CriterionBase* Clone() const override { return new DistanceCriterion(*this); }
    double Statistic(ParametersSet* request) override {
        Sample* sample = request->GetSampleAt(ParamKey::SamplesList, 0);
        Distribution* law = request->GetDistributionAt(ParamKey::DistributionsList, 0);
        const GroupingSettings* grouping = request->GetGroupingSettings(ParamKey::GroupingSettings);
        groupingType = grouping != nullptr ? grouping->Type() : -1;
        // Without options the distance is huge and constant, which gives the search nothing to
        // follow. The test can succeed only if the options reach the request handed to the
        // criterion.
        if (request->GetStatisticOptions(ParamKey::StatisticOptions) == nullptr) return 1e10;
        // In a shift wrapped around a scale, parameter 0 is the scale and parameter 1 the shift.
        const double dShift = law->GetParameter(1) - sample->Mean();
        const double dScale = law->GetParameter(0) - 2;
        return dShift * dShift + dScale * dScale;
    }
    int CriticalRegionKind() const override { return kRightTail; }
    // -2 means that Statistic has not run yet, which keeps it apart from -1, a run without
    // grouping.
    int groupingType = -2;
};

// Smallest parameter that can serve a sample under the key the criterion reads. It owns the
// sample, while the list holds only a bare pointer to it.
class OneSample : public Parameter {
public:
    // Members are initialised in the order of their declaration, so "owned" must stay declared
    // before "list": the list reads its pointer from it.
    explicit OneSample(std::unique_ptr<Sample> s)
        : Parameter(ParamKey::SamplesList, kParamSamplesList), owned(std::move(s)), list{owned.get()} {}
    void Reset() override {}
    std::vector<Sample*>* GetSamples() override { return &list; }
    std::unique_ptr<Sample> owned;
    std::vector<Sample*> list;
};

class OneLaw : public Parameter {
public:
    // Takes ownership of the law; it is freed through "owned" when the request drops this
    // parameter.
    explicit OneLaw(Distribution* law) : Parameter(ParamKey::DistributionsList, kParamDistributionsList), owned(law), list{law} {}
    void Reset() override {}
    DistributionsList* GetDistributions() override { return &list; }
    std::unique_ptr<Distribution> owned;
    DistributionsList list;
};

// Unlike the two classes above it does not own what it lists. The criterion has to outlive the
// request.
class OneCriterion : public Parameter {
public:
    explicit OneCriterion(CriterionBase* c) : Parameter(ParamKey::CriteriaListForEstimation, kParamCriteriaList), list{c} {}
    void Reset() override {}
    CriteriaVector* GetCriteria() override { return &list; }
    CriteriaVector list;
};

// The statistic is zero exactly at shift 3, the mean of 1 to 5, and scale 2. Starting from shift 0
// and scale 1, where it is 9 + 1 = 10, the estimation has to find that point with nothing but the
// request's criterion to guide it.
TEST(CriterionEstimationTest, EstimateParametersClimbsTheRequestsCriterion) {
    std::vector<Observation> records;
    for (int i = 1; i <= 5; ++i) records.emplace_back(i, i, i, 1);  // mean 3
    SampleHeader header;
    header.SetTitle("X");
    header.type = SampleType::Exact;
    auto sample = std::make_unique<Sample>(header, records);
    sample->RefreshBoundsFromData();

    // Declared before the request, hence destroyed after it, as the list of criteria keeps only a
    // pointer.
    DistanceCriterion criterion;
    StatOpt* options = new StatOpt();
    options->est_meth = 2;
    options->est_type = 0;
    options->search = 4;
    options->approx = 1;
    options->newton = 0;
    // Far finer than the 1e-4 asked of the fitted parameters, so the stopping rule does not decide
    // whether the test passes.
    options->eps = 1e-11;
    options->epsf = 1e-14;
    ParametersSet request;
    request.Add(new OneSample(std::move(sample)));
    request.Add(new OneLaw(new DShift(new DScale(new D9(), 1, 1), 0, 1)));
    request.Add(new OneCriterion(&criterion));
    request.Add(new ParameterStatisticOptions(ParamKey::StatisticOptions, options));
    request.Add(new ParameterGroupingSettings(ParamKey::GroupingSettings, new GroupingSettings(GR_EG0, 4, 0, 1)));

    auto fitted = EstimateParameters(request);
    ASSERT_NE(fitted, nullptr);
    EXPECT_NEAR(fitted->GetParameter(1), 3, 1e-4);
    EXPECT_NEAR(fitted->GetParameter(0), 2, 1e-4);
    // The grouping settings of the request travelled through the estimation to the criterion.
    EXPECT_EQ(criterion.groupingType, GR_EG0);
}

// One evaluation without a search: the mean of 1 and 5 is 3, so shift 5 gives 2 squared and scale
// 4 gives 2 squared, 8 in all, and the objective is -8.
TEST(CriterionEstimationTest, ObjectiveIsMinusTheStatistic) {
    std::vector<Observation> records{Observation(1, 1, 1, 1), Observation(2, 5, 5, 1)};
    SampleHeader header;
    header.SetTitle("X");
    header.type = SampleType::Exact;
    Sample sample(header, records);
    DShift law(new DScale(new D9(), 4, 1), 5, 1);
    StatOpt options;
    DistanceCriterion criterion;
    auto objective = MakeEstimationCriterion(criterion);
    // The last argument is the grouping; null must reach the criterion as no grouping, seen below
    // as -1. The options have to arrive as well, or the value would be -1e10.
    EXPECT_DOUBLE_EQ(objective->EstimationObjective(sample, law, options, nullptr), -(4.0 + 4.0));
    EXPECT_EQ(criterion.groupingType, -1);
}

}  // namespace
