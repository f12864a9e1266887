#pragma once
// Batch testing: every criterion of a list over every pair of a sample and a
// hypothetical law, in one call. The criteria (goodness-of-fit tests as a
// rule) estimate the law's free parameters inside their own test; the batch
// only builds the parameter set of each pair and collects the results.

#include <functional>
#include <string>
#include <vector>

#include "criteria/framework/CriterionBase.h"

class GroupingSettings;
class StatOpt;

// The result of a criterion that does not accept a pair's set (error code 1).
inline constexpr char kParametersNotAcceptedMessage[] =
    "Заданы не все параметры критерия, или параметры заданы неверно.";

// One result per sample i, law j and criterion k, at (i * L + j) * K + k:
// samples vary slowest, criteria fastest. Each result is new and owned by the
// caller; an entry is null where a criterion gave no result.
//
// A pair's set is a deep copy of baseSet in which "SamplesList",
// "DistributionsList", "StatisticOptions" and "GroupingSettings", where
// baseSet holds them, are replaced by sample i alone, law j alone, a fresh
// copy of the options and the grouping settings themselves; other keys are
// not added. The criteria of a pair share its set, one after another. The
// samples, laws, options and grouping settings stay the caller's and are
// neither freed nor changed by the batch itself. Runs on the caller's thread.
std::vector<TestingResult*> EstimateAndTestAll(const std::vector<CriterionBase*>& criteria,
                                               const std::vector<Distribution*>& laws,
                                               const std::vector<Sample*>& samples, const StatOpt& options,
                                               const ParametersSet& baseSet, GroupingSettings& grouping);

// The same, calling step after each test with the tests done and their
// number; when step answers false the batch ends there and returns only the
// results made so far.
std::vector<TestingResult*> EstimateAndTestAll(const std::vector<CriterionBase*>& criteria,
                                               const std::vector<Distribution*>& laws,
                                               const std::vector<Sample*>& samples, const StatOpt& options,
                                               const ParametersSet& baseSet, GroupingSettings& grouping,
                                               const std::function<bool(int done, int total)>& step);
