#include "criteria/framework/Criterion_StatisticDistributionBased.h"

#include <memory>

#include "distributions/Distribution.h"

Criterion_StatisticDistributionBased::~Criterion_StatisticDistributionBased() = default;

TestingResult* Criterion_StatisticDistributionBased::Test(ParametersSet* request) {
    Distribution* fitted = nullptr;
    const Observation S = StatisticValue(request, &fitted);
    TestingResult* result = RefuseUncomputedStatistic(S);
    if (result == nullptr) {
        const std::unique_ptr<Distribution> law(LimitingLaw(request));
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
