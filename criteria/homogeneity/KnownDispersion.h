#pragma once
// Two means compared with known standard deviations sigma_1, sigma_2:
// (mean_1 - mean_2 - mu_1 + mu_2) / sqrt(sigma_1^2 / n_1 + sigma_2^2 / n_2),
// mu from "MeanList" and sigma from "DispersionList", each record once.

#include "criteria/framework/Criterion_StatisticDistributionBased.h"
#include "criteria/framework/NamedCriterion.h"

class Criterion_HomogeneityKnownDispersion
    : public NamedCriterion<Criterion_HomogeneityKnownDispersion, Criterion_StatisticDistributionBased,
                            "Criterion_HomogeneityKnownDispersion"> {
public:
    Criterion_HomogeneityKnownDispersion();
    // -1e100 for an empty or missing sample, lists shorter than two entries
    // (logged) or deviations that leave no positive variance.
    double Statistic(ParametersSet* request) override;
    void DeclareParameters() override;
    int CriticalRegionKind() const override;
    // The standard normal law when every law of "DistributionsList" is normal.
    Distribution* LimitingLaw(ParametersSet* request) override;
};
