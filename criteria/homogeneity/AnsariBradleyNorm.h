#pragma once
// The Ansari-Bradley statistic standardised, (A - E) / sqrt(V), with the null
// mean and variance of untied data by the parity of N:
// even N: E = n1 (N + 2) / 4, V = n1 n2 (N - 2)(N + 2) / (48 (N - 1));
// odd N: E = n1 (N + 1)^2 / (4 N), V = n1 n2 (N + 1)(N^2 + 3) / (48 N^2).

#include "criteria/framework/Criterion_StatisticDistributionBased.h"
#include "criteria/framework/NamedCriterion.h"

class Criterion_HomogeneityAnsariBradleyNorm
    : public NamedCriterion<Criterion_HomogeneityAnsariBradleyNorm, Criterion_StatisticDistributionBased,
                            "Criterion_HomogeneityAnsariBradleyNorm"> {
public:
    Criterion_HomogeneityAnsariBradleyNorm();
    // -1e100 for fewer than two samples, an empty one, or V not positive
    // (one observation in each).
    double Statistic(ParametersSet* request) override;
    void DeclareParameters() override;
    int CriticalRegionKind() const override;
    // The standard normal law, whatever the request.
    Distribution* LimitingLaw(ParametersSet* request) override;
};
