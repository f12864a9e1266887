/*
 * Fits the free parameters of a distribution to a sample and returns the result as a new law. A
 * request is unpacked by EstimateParameters and passed to EstimateLaw, which works on a clone: it
 * tries the direct solution first, and otherwise places the cuts, computes starting values and
 * runs a one-stage or two-stage search. The law's estimated flags carry control between these
 * steps, since each step works on what the earlier ones left free. Two pieces of state outlive a
 * call: the process-wide criterion adapter and the thread's chain of reports.
 */
#include "samples/EstimateParameters.h"

#include <atomic>
#include <vector>

#include "core/Exceptions.h"
#include "core/Log.h"
#include "distributions/DistrManager.h"
#include "distributions/Distribution.h"
#include "params/GroupingSettings.h"
#include "params/ParameterKeys.h"
#include "params/ParametersSet.h"
#include "params/StatOpt.h"
#include "samples/DirectLikelihoodEstimates.h"
#include "samples/EstimationObjectives.h"
#include "samples/Grouping.h"
#include "samples/LEstimates.h"
#include "samples/Maximizers.h"
#include "samples/Sample.h"
#include "samples/StartingValues.h"

namespace {

// Null until SetEstimationCriterionAdapter runs; until then a request's criterion gives no
// objective. Atomic, so that requests on other threads may read it while it is being set.
std::atomic<EstimationCriterionAdapter> g_adapter{nullptr};
// The innermost live report of this thread; the outer ones are reached through outer_.
thread_local EstimationReport* t_report = nullptr;

void LogLine(int level, const char* text) {
    if (Logger::IsEnabled(level, DistrManagerImpl::Instance()->GetLogConfig())) Logger::Instance()->Log(text);
}

// Asked both by NeedsCriterion and by PointEstimate, so the methods refused without a criterion
// and those sent to the search with one stay the same set.
bool DistanceMethod(int method) {
    return method == 2 || method == 4 || method == 5 || method == 10 || method == 11;
}

// Whether the estimation as asked climbs a criterion's objective.
bool NeedsCriterion(const StatOpt& options) {
    // Both stages climb the criterion's objective for every method but 0. Method 6, for example,
    // needs a criterion here although it needs none with est_type 0.
    if (options.est_type == 1) return options.est_meth != 0;
    return options.est_type == 0 && DistanceMethod(options.est_meth);
}

// The pessimist search and then the optimist one, from where it stands. The
// likelihood takes censored records by their probability in both stages:
// under the extreme points alone a censored record is impossible or sits at
// its censoring point, and the search could not move.
void TwoStageEstimate(Sample& sample, EstimationCriterion* criterion, const StatOpt& options,
                      const GroupingSettings& grouping, Distribution& law, SearchOutcome& outcome) {
    // The stages change the type, the tolerances and the point type, so they work on a copy and
    // the caller's options stay as given.
    StatOpt o(options);
    o.est_type = 0;
    o.eps = 1e-8;
    o.epsf = 1e-8;
    const bool likelihood = options.est_meth == 0;
    // The likelihood gets the two-stage codes 13 and then 12; a criterion gets the plain point
    // types 3 and then 2.
    o.est_subj = likelihood ? kTwoStagePessimist : 3;
    MaximizeObjective(law.GetParameterCount(), sample, law, criterion, o, &grouping, &outcome);
    // The second stage starts where the first ended; a first stage that
    // failed leaves no start.
    if (outcome.NoEstimate()) return;
    SearchOutcome first = outcome;
    o.est_subj = likelihood ? kTwoStageOptimist : 2;
    MaximizeObjective(law.GetParameterCount(), sample, law, criterion, o, &grouping, &outcome);
    // A clean second stage would hide that the first fell short, so the first outcome is put back
    // to be reported. The law keeps the second stage's parameters, and the first outcome has
    // already passed the NoEstimate check.
    if (outcome.Problem().empty() && !first.Problem().empty()) outcome = first;
}

}  // namespace

void SetEstimationCriterionAdapter(EstimationCriterionAdapter adapter) { g_adapter.store(adapter); }

// Pushes this report onto the thread's chain. Reports must be destroyed on the thread that made
// them and in reverse order, as local variables are, because the destructor simply puts the outer
// one back.
EstimationReport::EstimationReport() : outer_(t_report) { t_report = this; }

EstimationReport::~EstimationReport() { t_report = outer_; }

// Keeps the first problem only. An outcome without a problem stores an empty string, which leaves
// the report open to a later one.
void EstimationReport::Hear(const SearchOutcome& outcome) {
    if (t_report == nullptr || !t_report->problem_.empty()) return;
    t_report->problem_ = outcome.Problem();
}

// For a sample from 10 to 20 the spread is 10, so a left cut goes to 9.98 and a right cut to
// 20.02. The margin keeps the extreme values strictly inside the cuts whenever the spread is
// positive.
void FixCutParameters(const Sample& sample, Distribution& law) {
    const double lo = sample.SupportLower(), hi = sample.SupportUpper();
    const double spread = hi - lo;
    const int count = law.GetParameterCount();
    for (int j = 0; j < count; ++j) {
        // A cut the caller has fixed keeps its own value.
        if (law.GetEstimated(j) == 0) continue;
        const int kind = law.GetParameterKind(j);
        if (kind == kLeftCutKind) {
            law.SetParameter(j, lo - 0.002 * spread);
            law.SetEstimated(j, 0);
        } else if (kind == kRightCutKind) {
            law.SetParameter(j, hi + 0.002 * spread);
            law.SetEstimated(j, 0);
        }
    }
}

void PointEstimate(Sample& sample, EstimationCriterion* criterion, const StatOpt& options,
                   const GroupingSettings& grouping, Distribution& law, SearchOutcome* outcome) {
    const int count = law.GetParameterCount();
    // The index in only is the last free parameter found, so it identifies the free parameter only
    // when estimated is 1.
    int estimated = 0, only = -1;
    for (int j = 0; j < count; ++j)
        if (law.GetEstimated(j) != 0) {
            ++estimated;
            only = j;
        }
    if (estimated == 0) return;
    const int method = options.est_meth;
    if (method == 6) {
        LEstimates(7, sample, law);
    } else if (method == 0 || DistanceMethod(method)) {
        // EstimateLaw passes over the direct solution when it groups the sample, and cuts or
        // thresholds may have been fixed since it tried, so it is tried here as well. On success
        // outcome stays untouched.
        if (method == 0 && DirectLikelihoodEstimate(sample, law, options.est_subj)) return;
        // The one-parameter search needs exactly one free parameter and the newton option;
        // otherwise the general search runs, even for a single parameter.
        if (estimated == 1 && options.newton != 0)
            MaximizeOneParameter(sample, law, only, criterion, options, outcome);
        else
            MaximizeObjective(count, sample, law, criterion, options, &grouping, outcome);
    }
}

namespace {

// Maximum likelihood by points from the values themselves (not by groups of
// an exact sample): the fit a law may solve directly.
bool DirectFitAsked(const Sample& sample, const StatOpt& options, bool byGroupedSample) {
    // The grouping flag counts only for a sample of type 0, because EstimateLaw regroups no other
    // type.
    return options.est_type == 0 && options.est_meth == 0 && !(byGroupedSample && sample.Type() == 0);
}

}  // namespace

std::unique_ptr<Distribution> EstimateLaw(Sample& sample, const Distribution& law, EstimationCriterion* criterion,
                                          const StatOpt& options, const GroupingSettings& grouping,
                                          bool byGroupedSample) {
    std::unique_ptr<Distribution> fitted(law.Clone());
    if (!fitted) return nullptr;
    // Comes before the criterion check, so a law with nothing to estimate is returned as a plain
    // copy even when the method lacks its criterion.
    if (fitted->EstimatedParameterCount() == 0) return fitted;
    if (criterion == nullptr && NeedsCriterion(options)) {
        LogLine(4, "Не задан критерий для оценивания параметров по минимуму расстояния.");
        return nullptr;
    }

    // A law solved directly from exact values needs no starting values (its
    // solutions do not start from the law's estimated parameters).
    const bool byGroups = byGroupedSample && sample.Type() == 0;
    if (DirectFitAsked(sample, options, byGroupedSample) && DirectLikelihoodEstimate(sample, *fitted, options.est_subj))
        return fitted;

    // The cuts go first, so that the starting values are computed for a law whose cuts are already
    // in place.
    FixCutParameters(sample, *fitted);
    StartingValues(sample, *fitted, grouping);

    // With "fixed", a law on a half-line or an interval keeps its thresholds
    // (and an interval its width) where the starting values put them.
    const int count = fitted->GetParameterCount();
    // Taken after the cuts were fixed: in the returned law the cuts stay marked as fixed, while
    // thresholds held only for the search become estimated again.
    std::vector<int> flags(static_cast<std::size_t>(count));
    for (int j = 0; j < count; ++j) flags[static_cast<std::size_t>(j)] = fitted->GetEstimated(j);
    const int domain = fitted->GetDomainKind();
    // If this leaves no free parameter, PointEstimate returns at once and the starting values are
    // the result.
    if (options.fixed != 0 && options.est_meth == 0 && domain != kRealLine) {
        for (int j = 0; j < count; ++j) {
            const int kind = fitted->GetParameterKind(j);
            if (kind == kLowerThresholdKind || kind == kUpperThresholdKind ||
                (kind == kBoundedScaleKind && domain == kInterval))
                fitted->SetEstimated(j, 0);
        }
    }

    std::unique_ptr<Sample> grouped;
    if (byGroups) {
        // Made after the starting values because optimal grouping may place its boundaries using
        // the law at its current parameters.
        grouped = MakeGroupedSample(grouping, sample, fitted.get());
        if (!grouped) return nullptr;
    }
    Sample& work = grouped ? *grouped : sample;
    SearchOutcome outcome;
    // With an est_type other than 0 or 1 no search runs and the starting values are returned.
    if (options.est_type == 0)
        PointEstimate(work, criterion, options, grouping, *fitted, &outcome);
    else if (options.est_type == 1)
        TwoStageEstimate(work, criterion, options, grouping, *fitted, outcome);

    for (int j = 0; j < count; ++j) fitted->SetEstimated(j, flags[static_cast<std::size_t>(j)]);
    // The direct solution and the L-estimates leave searched unset. The outcome is reported before
    // the NoEstimate check, so the reason survives a null result.
    if (outcome.searched) {
        EstimationReport::Hear(outcome);
        // A point where the objective cannot be had, or a search cut short
        // by a stop, is no estimate.
        if (outcome.NoEstimate()) return nullptr;
    }
    return fitted;
}

// Takes ownership of previous, which is destroyed on every null return, also when the direct
// solution fails after its parameters were overwritten.
std::unique_ptr<Distribution> RefitDirectly(std::unique_ptr<Distribution> previous, Sample& sample,
                                            const Distribution& law, const StatOpt& options, bool byGroupedSample) {
    if (previous == nullptr || !DirectFitAsked(sample, options, byGroupedSample) ||
        law.EstimatedParameterCount() == 0 || !SameDirectlySolvedForm(*previous, law))
        return nullptr;
    // The loop indexes both laws by law's count, relying on SameDirectlySolvedForm having matched
    // them. Copying the flags as well as the values leaves nothing of the earlier fit behind.
    const int count = law.GetParameterCount();
    for (int j = 0; j < count; ++j) {
        previous->SetParameter(j, law.GetParameter(j));
        previous->SetEstimated(j, law.GetEstimated(j));
    }
    if (!DirectLikelihoodEstimate(sample, *previous, options.est_subj)) return nullptr;
    return previous;
}

std::unique_ptr<Distribution> EstimateParameters(const ParametersSet& request) {
    static constexpr char kMissing[] =
        "Не заданы список выборок, распределений или критериев или статистические опции.";
    Sample* sample = nullptr;
    Distribution* law = nullptr;
    StatOpt* options = nullptr;
    CriterionBase* criterion = nullptr;
    GroupingSettings grouping;
    bool byGrouped = false;
    // The typed getters throw when a key holds another kind of parameter, so all of them sit
    // inside the try.
    try {
        if (!request.Has(ParamKey::SamplesList) || !request.Has(ParamKey::DistributionsList) ||
            !request.Has(ParamKey::CriteriaListForEstimation) || !request.Has(ParamKey::StatisticOptions)) {
            LogLine(6, kMissing);
            return nullptr;
        }
        sample = request.GetSampleAt(ParamKey::SamplesList, 0);
        law = request.GetDistributionAt(ParamKey::DistributionsList, 0);
        options = request.GetStatisticOptions(ParamKey::StatisticOptions);
        // A missing or empty criteria list is no error here: criterion stays null, and EstimateLaw
        // refuses only if the method needs one.
        if (const CriteriaVector* criteria = request.Get(ParamKey::CriteriaListForEstimation)->GetCriteria();
            criteria != nullptr && !criteria->empty())
            criterion = criteria->front();
        if (const GroupingSettings* given = request.GetGroupingSettings(ParamKey::GroupingSettings)) grouping = *given;
        byGrouped = ParametersSet::GetInt(request, ParamKey::EstimateByGroupedSample, 0) != 0;
    } catch (const IllegalOperationException&) {
        // A key that holds another kind of parameter holds nothing usable.
        sample = nullptr;
    }
    if (sample == nullptr || law == nullptr || options == nullptr) {
        LogLine(6, kMissing);
        return nullptr;
    }

    std::unique_ptr<EstimationCriterion> objective;
    if (criterion != nullptr) {
        // Loaded once into a local, so the pointer tested is the pointer called. The object it
        // returns is owned here and outlives the estimation, which borrows it.
        if (const EstimationCriterionAdapter adapt = g_adapter.load()) objective = adapt(*criterion);
    }
    return EstimateLaw(*sample, *law, objective.get(), *options, grouping, byGrouped);
}
