#include "criteria/framework/Criterion_StatisticDistributionBased.h"

#include <memory>

#include "distributions/Distribution.h"
#include "transforms/ListParameters.h"

namespace {

// While it lives, the first law of the request's "DistributionsList" is a
// copy carrying the fitted law's parameter values (the estimated flags stay
// the request's), so that a limiting law tabulated over a shape parameter is
// chosen by the estimate, not by the starting value. The request's own
// parameter is swapped out, not changed: its list may be shared with the
// requests of other threads. The other laws of the list are lent to the
// temporary list and taken back.
class FittedLawInRequest {
public:
    FittedLawInRequest(ParametersSet* request, const Distribution* fitted) : request_(request) {
        if (request == nullptr || fitted == nullptr) return;
        Parameter* parameter = request->Get("DistributionsList");
        const DistributionsList* laws = parameter != nullptr ? parameter->GetDistributions() : nullptr;
        if (laws == nullptr || laws->empty() || laws->front() == nullptr) return;
        const Distribution* law = laws->front();
        if (law->GetParameterCount() != fitted->GetParameterCount()) return;
        std::unique_ptr<Distribution> copy(law->Clone());
        if (copy == nullptr) return;
        for (int i = 0; i < copy->GetParameterCount(); ++i) {
            if (copy->GetParameterKind(i) != fitted->GetParameterKind(i)) return;
            copy->SetParameter(i, fitted->GetParameter(i));
        }
        auto* list = new DistributionsList(*laws);
        list->front() = copy.release();
        auto temporary = std::make_unique<ParameterDistributionsList>("DistributionsList", list);
        original_ = request->Replace(temporary.get());
        if (original_ != nullptr) {
            temporary_ = temporary.release();
        } else {
            for (std::size_t i = 1; i < list->size(); ++i) (*list)[i] = nullptr;
        }
    }
    ~FittedLawInRequest() {
        if (original_ == nullptr) return;
        request_->Replace(original_);
        if (DistributionsList* list = temporary_->GetDistributions())
            for (std::size_t i = 1; i < list->size(); ++i) (*list)[i] = nullptr;
        delete temporary_;
    }
    FittedLawInRequest(const FittedLawInRequest&) = delete;
    FittedLawInRequest& operator=(const FittedLawInRequest&) = delete;

private:
    ParametersSet* request_;
    Parameter* original_ = nullptr;
    Parameter* temporary_ = nullptr;
};

}  // namespace

Criterion_StatisticDistributionBased::~Criterion_StatisticDistributionBased() = default;

TestingResult* Criterion_StatisticDistributionBased::Test(ParametersSet* request) {
    Distribution* fitted = nullptr;
    const Observation S = StatisticValue(request, &fitted);
    TestingResult* result = RefuseUncomputedStatistic(S);
    if (result == nullptr) {
        std::unique_ptr<Distribution> law;
        {
            const FittedLawInRequest lookup(request, fitted);
            law.reset(LimitingLaw(request));
        }
        if (law == nullptr) {
            result = NewFailedResult(S, 0, kNoLimitingLawMessage);
        } else {
            const int kind = CriticalRegionKind();
            svector points(kind == kTwoTails ? 2 : 1, 0.0), levels(points.size(), 0.0);
            if (S.Kind() == Observation::KindExact) {
                FillTailByLaw(S.left, law.get(), points, levels);
                result = MakeResult(S.left, points, levels);
            } else {
                FillTailByLaw(S.left, law.get(), points, levels);
                const std::unique_ptr<TestingResult> atLower(MakeResult(S.left, points, levels));
                FillTailByLaw(S.right, law.get(), points, levels);
                const std::unique_ptr<TestingResult> atUpper(MakeResult(S.right, points, levels));
                result = CombineResults(atLower.get(), atUpper.get(), request);
                result->statistic = S;
                result->criticalValue = S;
            }
        }
    }
    result->fittedLaw = fitted;
    return result;
}
