/*
 * Lets the estimation layer evaluate a criterion: each call points the parameters of one lasting
 * request at the caller's sample, law, options and grouping, then hands that request to the
 * criterion. A static initialiser registers the factory with that layer. Since calls rewrite
 * shared state, one object must not be evaluated by two threads at once.
 */
#include "criteria/framework/CriterionEstimation.h"

#include <vector>

#include "criteria/framework/CriterionBase.h"
#include "params/ParameterKeys.h"
#include "params/ParametersSet.h"
#include "samples/EstimateParameters.h"

namespace {

// Parameters over objects of the caller, which they never free.
class BorrowedSamples : public Parameter {
public:
    // The list has its one slot from the start, so an evaluation can assign list[0] directly;
    // Reset clears the slot but keeps it.
    BorrowedSamples() : Parameter(ParamKey::SamplesList, kParamSamplesList), list(1, nullptr) {}
    void Reset() override { list[0] = nullptr; }
    std::vector<Sample*>* GetSamples() override { return &list; }
    std::vector<Sample*> list;
};

class BorrowedLaws : public Parameter {
public:
    BorrowedLaws() : Parameter(ParamKey::DistributionsList, kParamDistributionsList), list(1, nullptr) {}
    void Reset() override { list[0] = nullptr; }
    DistributionsList* GetDistributions() override { return &list; }
    DistributionsList list;
};

class BorrowedOptions : public Parameter {
public:
    BorrowedOptions() : Parameter(ParamKey::StatisticOptions, kParamStatisticOptions) {}
    void Reset() override { options = nullptr; }
    StatOpt* GetStatisticOptions() override { return options; }
    StatOpt* options = nullptr;
};

class BorrowedGrouping : public Parameter {
public:
    BorrowedGrouping() : Parameter(ParamKey::GroupingSettings, kParamGroupingSettings) {}
    void Reset() override { settings = nullptr; }
    GroupingSettings* GetGroupingSettings() override { return settings; }
    GroupingSettings* settings = nullptr;
};

class CriterionObjective : public EstimationCriterion {
public:
    explicit CriterionObjective(CriterionBase& criterion) : criterion_(criterion) {
        request_.Add(samples_ = new BorrowedSamples());
        request_.Add(laws_ = new BorrowedLaws());
        request_.Add(options_ = new BorrowedOptions());
    }

    // The criterion only reads what it is handed; the request's kinds hold
    // plain pointers.
    double EstimationObjective(const Sample& sample, const Distribution& law, const StatOpt& options,
                               const GroupingSettings* grouping) override {
        // These pointers stay in the request after the call returns, so each call must set them
        // again before the criterion reads them.
        samples_->list[0] = const_cast<Sample*>(&sample);
        laws_->list[0] = const_cast<Distribution*>(&law);
        options_->options = const_cast<StatOpt*>(&options);
        // The grouping entry is present only while a grouping is given, because HasAll tests for
        // presence, not for value. Calls with a grouping, another grouping, then null add the
        // entry, reuse it, then remove it.
        if (grouping != nullptr && grouping_ == nullptr) request_.Add(grouping_ = new BorrowedGrouping());
        if (grouping == nullptr && grouping_ != nullptr) {
            request_.Remove(ParamKey::GroupingSettings);
            // Cleared so that the assignment below is skipped and a later grouping adds a new
            // entry.
            grouping_ = nullptr;
        }
        if (grouping_ != nullptr) grouping_->settings = const_cast<GroupingSettings*>(grouping);
        return criterion_.EstimationObjective(&request_);
    }

private:
    CriterionBase& criterion_;
    ParametersSet request_;
    // Typed pointers to the entries added to request_, which spare a lookup by key.
    BorrowedSamples* samples_ = nullptr;
    BorrowedLaws* laws_ = nullptr;
    BorrowedOptions* options_ = nullptr;
    BorrowedGrouping* grouping_ = nullptr;
};

// The framework is linked whole, so this runs in every program that has criteria.
const bool kAdapterSet = (SetEstimationCriterionAdapter(&MakeEstimationCriterion), true);

}  // namespace

std::unique_ptr<EstimationCriterion> MakeEstimationCriterion(CriterionBase& criterion) {
    return std::make_unique<CriterionObjective>(criterion);
}
