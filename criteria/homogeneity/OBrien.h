#pragma once
// O'Brien's test of equal variances: every record becomes
// ((n - 1.5) n (x - mean)^2 - 0.5 s^2 (n - 1)) / ((n - 1)(n - 2)), whose
// sample mean is s^2, and Fisher's F of the one-way analysis of variance of
// these values is the statistic; each record once.

#include "criteria/framework/Criterion_StatisticDistributionBased.h"
#include "criteria/framework/NamedCriterion.h"

class Criterion_HomogeneityOBrien
    : public NamedCriterion<Criterion_HomogeneityOBrien, Criterion_StatisticDistributionBased,
                            "Criterion_HomogeneityOBrien"> {
public:
    Criterion_HomogeneityOBrien();
    // -1e100 for fewer than two samples, one of fewer than three records,
    // or transformed values that do not vary within the samples.
    double Statistic(ParametersSet* request) override;
    void DeclareParameters() override;
    int CriticalRegionKind() const override;
    // Under normal laws, Fisher's F with k - 1 and N - k degrees of freedom
    // (N counting records).
    Distribution* LimitingLaw(ParametersSet* request) override;
};
