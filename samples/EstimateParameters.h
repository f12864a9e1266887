#pragma once
// Estimation of a law's parameters from a sample, as a request carried in a
// parameter set or as a direct call: the law is cloned, its cut points are
// fixed from the sample's range, its estimated parameters get starting
// values (samples/StartingValues.h), and the method of the statistic options
// runs on the clone:
//   est_meth 0            maximum likelihood (samples/EstimationObjectives.h);
//                         solved directly for exact values of the laws of
//                         samples/DirectLikelihoodEstimates.h (est_type 0,
//                         not by the grouped sample), before and instead
//                         of the cut points and the starting values
//   est_meth 2, 4, 5, 10, 11  the criterion's minimum-distance objective
//   est_meth 6            L-estimates from 7 quantiles (samples/LEstimates.h)
//   any other             none: the starting values stand
// est_type 1 runs the two-stage search instead (pessimist, then optimist
// point type, censored records by their probability in both, tolerances
// 1e-8). The result is always a new law owned by the
// caller, also when nothing was to be estimated.
//
// Runs on the caller's thread; working state is per call, and nothing is
// allocated per value.

#include <memory>
#include <string>

#include "samples/SearchCore.h"

class CriterionBase;
class Distribution;
class EstimationCriterion;
class GroupingSettings;
class ParametersSet;
class Sample;
class StatOpt;

// The request keys: "SamplesList" (its first sample is the data),
// "DistributionsList" (its first law is fitted), "CriteriaListForEstimation"
// (its first criterion gives the objective of the minimum-distance methods),
// "StatisticOptions", and optionally "GroupingSettings" (default: type 3,
// 7 intervals) and "EstimateByGroupedSample" (non-zero: an exact sample is
// grouped before the estimation).
//
// Null, with the log line "Не заданы список выборок, распределений или
// критериев или статистические опции." at level 6, when one of the four
// required keys is absent or holds no sample, law or options; null with a
// log line as well when a minimum-distance method finds no criterion, and
// null when the grouped form of the sample cannot be made.
// Otherwise a new law, owned by the caller, with the estimates; the
// request's own law is left unchanged.
std::unique_ptr<Distribution> EstimateParameters(const ParametersSet& request);

// The same from its parts. criterion may be null for methods 0 and 6.
// Null as well when the search ends at a point that is no estimate
// (outside the law's domain, objective -1e100) or is stopped; the innermost
// EstimationReport of the thread then holds the reason.
std::unique_ptr<Distribution> EstimateLaw(Sample& sample, const Distribution& law, EstimationCriterion* criterion,
                                          const StatOpt& options, const GroupingSettings& grouping,
                                          bool byGroupedSample);

// While it lives, the estimations EstimateLaw runs on the calling thread say
// here how their searches ended: an estimation inside a criterion has no
// other way to the window that asked for the test. Reports nest; the
// innermost hears. Nothing is heard unless a search fell short.
class EstimationReport {
public:
    EstimationReport();
    ~EstimationReport();
    EstimationReport(const EstimationReport&) = delete;
    EstimationReport& operator=(const EstimationReport&) = delete;

    // The first problem heard ("оценка не сошлась ..."), empty when every
    // search reached its maximum.
    const std::string& Problem() const { return problem_; }
    // Hears a search's end; does nothing without a report on the thread.
    static void Hear(const SearchOutcome& outcome);

private:
    std::string problem_;
    EstimationReport* outer_;
};

// For the replicates of a simulation, which fit the same law to sample after
// sample: previous, a law an earlier fit returned, refitted in place of a new
// copy of law when it is of the same form (samples/DirectLikelihoodEstimates.h)
// and maximum likelihood (est_type 0, not by the grouped sample) solves it
// directly. It takes law's parameters and flags first, so that the result is
// the one EstimateLaw would give. Null otherwise (previous dropped): the
// caller then runs EstimateLaw.
std::unique_ptr<Distribution> RefitDirectly(std::unique_ptr<Distribution> previous, Sample& sample,
                                            const Distribution& law, const StatOpt& options, bool byGroupedSample);

// Every estimated parameter of kind 4 (left cut) becomes min - 0.002 (max - min)
// and every one of kind 8 (right cut) max + 0.002 (max - min), min and max the
// sample's bounds; both are then fixed.
void FixCutParameters(const Sample& sample, Distribution& law);

// The estimation of the method table on the law in place (est_type not
// read); nothing without estimated parameters. outcome, when given, gets
// how the search ended (untouched where nothing was searched).
void PointEstimate(Sample& sample, EstimationCriterion* criterion, const StatOpt& options,
                   const GroupingSettings& grouping, Distribution& law, SearchOutcome* outcome = nullptr);

// How the criterion layer, above this one, lends its criteria to the
// estimation: a new EstimationCriterion, owned by the caller, whose
// objective is the criterion's own estimation objective. The criterion
// stays the request's. Set once at start-up by the criterion framework;
// without it a request's criterion cannot be used.
using EstimationCriterionAdapter = std::unique_ptr<EstimationCriterion> (*)(CriterionBase& criterion);
void SetEstimationCriterionAdapter(EstimationCriterionAdapter adapter);
