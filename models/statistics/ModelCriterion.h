#pragma once
// What the criteria of simultaneous-equation models (category 6) and of
// time-series models (category 9) share: they compute one value of their
// statistic per call on data simulated from a registered model, give
// -1e100 (kNoStatistic) when it cannot be computed, make no decision of
// their own (CriticalRegionKind throws IllegalOperationException), and can
// say before a simulation study whether its settings would fail every
// replicate.

#include "criteria/framework/CriterionBase.h"

#include <string>

// The value of a statistic that cannot be computed.
inline constexpr double kNoStatistic = -1e100;

class ModelCriterion : public CriterionBase {
public:
    // Throws IllegalOperationException.
    int CriticalRegionKind() const final;
    // Why a study with the request's settings would fail on every replicate,
    // checked against the current model; empty when nothing is wrong.
    virtual std::string SettingsProblem(const ParametersSet& request) const = 0;

protected:
    // Sets the three display texts and the category.
    ModelCriterion(const char* caption, int category);
    ModelCriterion(const ModelCriterion&) = default;
};

// SettingsProblem of a model criterion; empty for any other criterion.
std::string ModelCriterionSettingsProblem(const CriterionBase& criterion, const ParametersSet& request);
