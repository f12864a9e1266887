#pragma once
// Conover's squared-ranks test of scale: the absolute deviations of each
// sample from its own mean (every record once), held in single precision,
// ranked jointly (values closer than 1e-7 tied, sharing their mid-rank);
// T = sum of the first sample's squared ranks, standardised by the untied
// moments E = n1 S2 / N, V = n1 n2 / (N (N - 1)) (S4 - S2^2 / N), S2 and S4
// the sums of i^2 and i^4 over 1 .. N.

#include "criteria/framework/Criterion_StatisticDistributionBased.h"
#include "criteria/framework/NamedCriterion.h"

class Criterion_HomogeneityConover
    : public NamedCriterion<Criterion_HomogeneityConover, Criterion_StatisticDistributionBased,
                            "Criterion_HomogeneityConover"> {
public:
    Criterion_HomogeneityConover();
    // -1e100 for fewer than two samples, an empty one, or V not positive
    // (one observation in each).
    double Statistic(ParametersSet* request) override;
    void DeclareParameters() override;
    int CriticalRegionKind() const override;
    // The standard normal law, whatever the request.
    Distribution* LimitingLaw(ParametersSet* request) override;
};
