#include "criteria/framework/Criterion_QuantilesTableBased.h"

#include <memory>
#include <vector>

#include "criteria/framework/GoodnessOfFitReport.h"
#include "criteria/framework/QuantilesTablesManager.h"
#include "distributions/Distribution.h"
#include "params/ParameterKeys.h"
#include "samples/EstimateParameters.h"
#include "samples/Sample.h"

namespace {

// The tables of the parametric tests of means, of scale and of trend and
// randomness were made from normal samples.
bool NeedsNormalLaws(const CriterionInfo& info) {
    return info.nonparametric == 0 && (info.group == 2 || info.group == 3 || info.group == 10);
}

bool AllLawsNormal(const ParametersSet& request) {
    Parameter* laws = request.Get(ParamKey::DistributionsList);
    if (laws == nullptr) return false;
    const DistributionsList* list = laws->GetDistributions();
    if (list == nullptr) return true;
    for (const Distribution* law : *list) {
        // A shifted or scaled law answers the name of the law it wraps.
        if (law == nullptr || law->GetName(0) != "Нормальное") return false;
    }
    return true;
}

// The number of records of every sample, in list order: the tables are keyed
// by it, not by the sum of the weights.
VolumeList SampleSizes(const ParametersSet& request) {
    VolumeList sizes;
    Parameter* samples = request.Get(ParamKey::SamplesList);
    const std::vector<Sample*>* list = samples != nullptr ? samples->GetSamples() : nullptr;
    if (list == nullptr) return sizes;
    for (const Sample* sample : *list) sizes.push_back(sample != nullptr ? sample->Count() : 0);
    return sizes;
}

std::int64_t TotalRecords(const VolumeList& sizes) {
    std::int64_t total = 0;
    for (const std::int64_t n : sizes) total += n;
    return total;
}

}  // namespace

Criterion_QuantilesTableBased::~Criterion_QuantilesTableBased() = default;

TestingResult* Criterion_QuantilesTableBased::Test(ParametersSet* request) {
    return GuardedDecision(request, [this, request] { return DecideByTable(request); });
}

TestingResult* Criterion_QuantilesTableBased::DecideByTable(ParametersSet* request) {
    const VolumeList sizes = SampleSizes(*request);
    svector* levelsOut = nullptr;
    svector* pointsOut = nullptr;
    const int rc = QuantilesTablesManager::Instance()->Find(GetName(), sizes, &levelsOut, &pointsOut);
    const std::unique_ptr<svector> levels(levelsOut), points(pointsOut);
    const bool normalRuleFails = NeedsNormalLaws(info) && !AllLawsNormal(*request);
    const char* const lookupFailure = rc == 1 ? kNoQuantilesTableMessage : kNoQuantilesForSizesMessage;
    // Without a row a large sample's statistic, which may take long, would
    // decide nothing: the failed result goes without it.
    if (rc != 0 && !normalRuleFails && TotalRecords(sizes) > kStatisticWithoutRowRecords)
        return NewFailedResult(Observation(0, kStatisticNotComputed, kStatisticNotComputed, 1), 0, lookupFailure);

    Distribution* fitted = nullptr;
    EstimationReport estimation;
    const Observation S = StatisticValue(request, &fitted);
    // Sizes off the table say more than the statistic they leave
    // uncomputed: a statistic of tabled coefficients has none there either.
    TestingResult* result = rc == 2 && !normalRuleFails ? nullptr : RefuseUncomputedStatistic(S);
    if (result == nullptr && normalRuleFails) result = NewFailedResult(S, 0, kOnlyNormalTablesMessage);
    if (result == nullptr && rc != 0) result = NewFailedResult(S, 0, lookupFailure);
    if (result == nullptr) {
        if (S.Kind() == Observation::KindExact) {
            result = MakeResult(S.left, *points, *levels);
        } else {
            const std::unique_ptr<TestingResult> atLower(MakeResult(S.left, *points, *levels));
            const std::unique_ptr<TestingResult> atUpper(MakeResult(S.right, *points, *levels));
            result = CombineResults(atLower.get(), atUpper.get(), request);
        }
    }
    result->fittedLaw = fitted;
    NoteEstimationProblem(*result, estimation.Problem());
    return result;
}
