/*
 * Fits the request's first law to its sample when the law has parameters to estimate, then has the
 * derived test compute its statistic against the fitted law. StatisticValue drives this: it lends
 * the fitted law to the request, so StatisticObservation finds it by the same lookup as a fixed
 * law. EstimationObjective serves minimum-distance fitting through the derived distances, and
 * LimitingLaw picks the law for the decision. A missing input becomes null in the lookup helpers,
 * not an exception.
 */
#include "criteria/gof/NonparametricGoodnessOfFit.h"

#include <memory>

#include "core/Exceptions.h"
#include "core/Log.h"
#include "criteria/framework/CompositeLimitingLaw.h"
#include "criteria/framework/CriterionEstimation.h"
#include "criteria/framework/LawLentToRequest.h"
#include "distributions/Distribution.h"
#include "params/GroupingSettings.h"
#include "params/ParameterKeys.h"
#include "params/ParametersSet.h"
#include "params/ScalarParameters.h"
#include "params/StatOpt.h"
#include "samples/EstimateParameters.h"
#include "samples/EstimationObjectives.h"
#include "samples/Sample.h"

namespace {

// A non-null result guarantees a non-empty list whose first law is not null, so callers may use
// (*laws)[0] unchecked.
DistributionsList* RequestLaws(const ParametersSet& request) {
    Parameter* p = request.Get(ParamKey::DistributionsList);
    if (p == nullptr) return nullptr;
    try {
        DistributionsList* laws = p->GetDistributions();
        return laws != nullptr && !laws->empty() && (*laws)[0] != nullptr ? laws : nullptr;
    } catch (const IllegalOperationException&) {
        return nullptr;
    }
}

StatOpt* RequestOptions(const ParametersSet& request) {
    try {
        return request.GetStatisticOptions(ParamKey::StatisticOptions);
    } catch (const IllegalOperationException&) {
        return nullptr;
    }
}

Observation Exact(double value) { return Observation(0, value, value, 1); }

}  // namespace

// Virtual calls do not reach derived classes from a base constructor, so the qualified name states
// which version runs here.
Criterion_NonparametricGoodnessOfFit::Criterion_NonparametricGoodnessOfFit() {
    Criterion_NonparametricGoodnessOfFit::DeclareParameters();
}

Criterion_NonparametricGoodnessOfFit::~Criterion_NonparametricGoodnessOfFit() = default;

Sample* Criterion_NonparametricGoodnessOfFit::SampleUnderTest(const ParametersSet& request) {
    try {
        return request.GetSampleToTest(ParamKey::SamplesList);
    } catch (const IllegalOperationException&) {
        return nullptr;
    }
}

Distribution* Criterion_NonparametricGoodnessOfFit::FirstLaw(const ParametersSet& request) {
    DistributionsList* laws = RequestLaws(request);
    return laws != nullptr ? (*laws)[0] : nullptr;
}

// Meant for the body of a derived constructor, where the call to DeclareParameters already reaches
// that class's override and can add its own inputs.
void Criterion_NonparametricGoodnessOfFit::SetInfo(const char* name, const char* fullName, const char* note) {
    info.name = name;
    info.filename = fullName;
    info.note = note;
    info.group = kCategoryGoodnessOfFit;
    info.nonparametric = 1;
    DeclareParameters();
}

double Criterion_NonparametricGoodnessOfFit::Statistic(ParametersSet* request) {
    return StatisticValue(request, nullptr).left;
}

Observation Criterion_NonparametricGoodnessOfFit::StatisticValue(ParametersSet* request, Distribution** fittedLaw) {
    // Cleared before the first return, so the caller never reads a stale pointer when nothing is
    // fitted or the fit fails.
    if (fittedLaw != nullptr) *fittedLaw = nullptr;
    Sample* sample = SampleUnderTest(*request);
    DistributionsList* laws = RequestLaws(*request);
    StatOpt* options = RequestOptions(*request);
    if (sample == nullptr || laws == nullptr || options == nullptr) {
        Logger::Instance()->Log(kGofEstimationFailedMessage);
        return Exact(kStatisticNotComputed);
    }
    if (sample->Volume() <= 0 || sample->Count() <= 0) return Exact(kStatisticNotComputed);
    Distribution* own = (*laws)[0];
    // Nothing to fit: the estimation would hand back a copy of the same law.
    if (own->EstimatedParameterCount() == 0) return StatisticObservation(request);

    const bool byGrouped = ParametersSet::GetInt(*request, "EstimateByGroupedSample", 0) != 0;
    // A simulation fits the same law to every replicate: the law fitted to
    // the previous one on this thread is fitted again where the fit is solved
    // directly, instead of a copy made and freed per replicate.
    thread_local std::unique_ptr<Distribution> previous;
    std::unique_ptr<Distribution> fitted;
    // Tried only when the caller does not want the law, and null here leads to the full estimation
    // below. The kept law is shared by every criterion on this thread, so it may come from another
    // test or another hypothesis; it is null until a fit has been kept.
    if (fittedLaw == nullptr) fitted = RefitDirectly(std::move(previous), *sample, *own, *options, byGrouped);
    if (fitted == nullptr) {
        // The criteria the caller named for the estimation, else this test.
        CriterionBase* objectiveCriterion = this;
        if (Parameter* p = request->Get(ParamKey::CriteriaListForEstimation)) {
            try {
                if (const CriteriaVector* list = p->GetCriteria(); list != nullptr && !list->empty() && list->front())
                    objectiveCriterion = list->front();
            } catch (const IllegalOperationException&) {
            }
        }
        // The objective must outlive EstimateLaw, which gets only a raw pointer to it.
        const std::unique_ptr<EstimationCriterion> objective = MakeEstimationCriterion(*objectiveCriterion);
        // Default settings stay in force when the request has no grouping or reading it throws.
        GroupingSettings grouping;
        try {
            if (const GroupingSettings* given = request->GetGroupingSettings(ParamKey::GroupingSettings))
                grouping = *given;
        } catch (const IllegalOperationException&) {
        }
        fitted = EstimateLaw(*sample, *own, objective.get(), *options, grouping, byGrouped);
    }
    if (fitted == nullptr) {
        Logger::Instance()->Log(kGofEstimationFailedMessage);
        return Exact(kStatisticNotComputed);
    }
    Observation s;
    {
        // StatisticObservation looks its law up in the request, so the fitted one has to stand
        // there during the call. The inner braces end the loan before the law is handed to the
        // caller or kept for the next call.
        const LawLentToRequest lent(request, fitted.get());
        s = StatisticObservation(request);
    }
    if (fittedLaw != nullptr)
        *fittedLaw = fitted.release();
    else
        previous = std::move(fitted);
    return s;
}

double Criterion_NonparametricGoodnessOfFit::EstimationObjective(ParametersSet* request) {
    const Sample* sample = SampleUnderTest(*request);
    const Distribution* law = FirstLaw(*request);
    const StatOpt* options = RequestOptions(*request);
    if (sample == nullptr || law == nullptr || options == nullptr) return kStatisticNotComputed;
    // Distances shrink as the fit improves, so the sign is turned to make larger better. A
    // distance of kGofInfinite becomes -1e100, as bad as a request without its inputs.
    switch (options->est_subj) {
    case 2: return -DistanceOptimist(*sample, *law);
    case 3: return -DistancePessimist(*sample, *law);
    default: return -DistanceMidpoint(*sample, *law);
    }
}

void Criterion_NonparametricGoodnessOfFit::DeclareParameters() {
    declaredParameters.Set(NewParameterInt(ParamKey::SamplesList, 1));
    declaredParameters.Set(NewParameterInt(ParamKey::DistributionsList, 1));
    declaredParameters.Set(NewParameterInt(ParamKey::StatisticOptions, 1));
    declaredParameters.Set(NewParameterInt("SampleToTestIndex", 0));
}

int Criterion_NonparametricGoodnessOfFit::CriticalRegionKind() const { return kRightTail; }

int ExemptedParameterCount(const Distribution& law, int fixed, int estimationMethod) {
    // Without the boundary rule nothing is exempt. With it, a boundary parameter counts only if it
    // is also marked as estimated, which lets LimitingLaw compare the result with the number of
    // estimated parameters.
    if (!BoundaryRuleApplies(law, fixed, estimationMethod)) return 0;
    int exempted = 0;
    for (int i = 0; i < law.GetParameterCount(); ++i)
        if (law.GetEstimated(i) != 0 && ExemptedBoundaryParameter(law, i)) ++exempted;
    return exempted;
}

Distribution* Criterion_NonparametricGoodnessOfFit::LimitingLaw(ParametersSet* request) {
    const Distribution* law = FirstLaw(*request);
    if (law == nullptr) return nullptr;
    const StatOpt* options = RequestOptions(*request);
    const int exempted = options != nullptr ? ExemptedParameterCount(*law, options->fixed, options->est_meth) : 0;
    // Equality means that no estimated parameter is left to affect the decision. One estimated and
    // one exempted gives the simple law; two estimated and one exempted gives the composite law.
    // Without options nothing is exempted, so any estimated parameter leads to the composite law.
    if (law->EstimatedParameterCount() == exempted) return SimpleLimitingLaw(request);
    return CompositeLimitingLaw(request, GetName());
}
