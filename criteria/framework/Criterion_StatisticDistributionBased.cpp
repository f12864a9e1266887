/*
 * Decides a hypothesis by the law its statistic follows. The statistic is computed first because
 * that also yields the fitted law, whose values go into a copy of the request's first law, lent to
 * the request just while the limiting law is looked up. An exact statistic gives one decision; any
 * other kind is decided at both ends and the two are combined. Refused, failed or decided, the
 * result leaves with the fitted law attached and the estimation's problem noted.
 */
#include "criteria/framework/Criterion_StatisticDistributionBased.h"

#include <memory>

#include "criteria/framework/GoodnessOfFitReport.h"
#include "criteria/framework/LawLentToRequest.h"
#include "distributions/Distribution.h"
#include "params/ParameterKeys.h"
#include "params/ParametersSet.h"
#include "samples/EstimateParameters.h"
#include "transforms/ListParameters.h"

namespace {

// A copy of the request's first law carrying the fitted law's parameter
// values (the estimated flags stay the request's), lent to the request while
// the limiting law is looked up, so that a law tabulated over a shape
// parameter is chosen by the estimate, not by the starting value.
std::unique_ptr<Distribution> FittedCopyOfFirstLaw(ParametersSet* request, const Distribution* fitted) {
    if (request == nullptr || fitted == nullptr) return nullptr;
    Parameter* parameter = request->Get(ParamKey::DistributionsList);
    const DistributionsList* laws = parameter != nullptr ? parameter->GetDistributions() : nullptr;
    if (laws == nullptr || laws->empty() || laws->front() == nullptr) return nullptr;
    const Distribution* law = laws->front();
    // Values are copied by index, so both laws must agree in parameter count and, below, in the
    // kind at each index. A mismatch gives null, with which nothing is lent and the lookup sees
    // the request as it stands.
    if (law->GetParameterCount() != fitted->GetParameterCount()) return nullptr;
    std::unique_ptr<Distribution> copy(law->Clone());
    if (copy == nullptr) return nullptr;
    for (int i = 0; i < copy->GetParameterCount(); ++i) {
        if (copy->GetParameterKind(i) != fitted->GetParameterKind(i)) return nullptr;
        copy->SetParameter(i, fitted->GetParameter(i));
    }
    return copy;
}

}  // namespace

Criterion_StatisticDistributionBased::~Criterion_StatisticDistributionBased() = default;

TestingResult* Criterion_StatisticDistributionBased::Test(ParametersSet* request) {
    return GuardedDecision(request, [this, request] { return DecideByLaw(request); });
}

TestingResult* Criterion_StatisticDistributionBased::DecideByLaw(ParametersSet* request) {
    Distribution* fittedOut = nullptr;
    EstimationReport estimation;
    const Observation S = StatisticValue(request, &fittedOut);
    // Held until the result takes it, should the law's formulas throw.
    std::unique_ptr<Distribution> fitted(fittedOut);
    TestingResult* result = RefuseUncomputedStatistic(S);
    if (result == nullptr) {
        std::unique_ptr<Distribution> law;
        {
            // The order matters: lookup is destroyed before copy, so the request has its own list
            // back before the lent law is freed. The block ends before the decision, which
            // therefore runs on the restored request.
            const std::unique_ptr<Distribution> copy = FittedCopyOfFirstLaw(request, fitted.get());
            const LawLentToRequest lookup(request, copy.get());
            law.reset(LimitingLaw(request));
        }
        if (law == nullptr) {
            result = NewFailedResult(S, 0, kNoLimitingLawMessage);
        } else {
            const int kind = CriticalRegionKind();
            // Two tails need two critical points and two levels, other regions one of each.
            svector points(kind == kTwoTails ? 2 : 1, 0.0), levels(points.size(), 0.0);
            if (S.Kind() == Observation::KindExact) {
                result = MakeResultByLaw(S.left, law.get(), points, levels);
            } else {
                const std::unique_ptr<TestingResult> atLower(MakeResultByLaw(S.left, law.get(), points, levels));
                const std::unique_ptr<TestingResult> atUpper(MakeResultByLaw(S.right, law.get(), points, levels));
                result = CombineResults(atLower.get(), atUpper.get(), request);
                // The combined result shows the whole interval, not one of its ends.
                result->statistic = S;
                result->criticalValue = S;
            }
        }
    }
    result->fittedLaw = fitted.release();
    NoteEstimationProblem(*result, estimation.Problem());
    return result;
}
