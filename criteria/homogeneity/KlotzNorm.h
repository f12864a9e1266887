#pragma once
// Klotz's statistic standardised, (K - E) / sqrt(V), with the untied scores
// a(l) = Phi^-1(l / (N + 1)): E = m Q2 / N and
// V = m n Q4 / (N (N - 1)) - n E^2 / (m (N - 1)), Q2 and Q4 the sums of a(l)^2
// and a(l)^4, m the size of the smaller sample.

#include "criteria/framework/Criterion_StatisticDistributionBased.h"
#include "criteria/framework/NamedCriterion.h"

class Criterion_HomogeneityKlotzNorm
    : public NamedCriterion<Criterion_HomogeneityKlotzNorm, Criterion_StatisticDistributionBased,
                            "Criterion_HomogeneityKlotzNorm"> {
public:
    Criterion_HomogeneityKlotzNorm();
    // -1e100 for fewer than two samples, an empty one, or V not positive.
    double Statistic(ParametersSet* request) override;
    void DeclareParameters() override;
    int CriticalRegionKind() const override;
    // The standard normal law, whatever the request.
    Distribution* LimitingLaw(ParametersSet* request) override;
};
