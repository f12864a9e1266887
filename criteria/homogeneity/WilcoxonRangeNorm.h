#pragma once
// Wilcoxon's signed-rank statistic standardised: (W+ - n (n + 1) / 4) over
// the square root of its null variance corrected for ties, n the number of
// non-zero differences.

#include "criteria/framework/Criterion_StatisticDistributionBased.h"
#include "criteria/framework/NamedCriterion.h"

class Criterion_HomogeneityWilcoxonRangeNorm
    : public NamedCriterion<Criterion_HomogeneityWilcoxonRangeNorm, Criterion_StatisticDistributionBased,
                            "Criterion_HomogeneityWilcoxonRangeNorm"> {
public:
    Criterion_HomogeneityWilcoxonRangeNorm();
    // -1e100 when the samples differ in size or are empty, or when every
    // difference is zero.
    double Statistic(ParametersSet* request) override;
    void DeclareParameters() override;
    int CriticalRegionKind() const override;
    // The standard normal law when both samples have at least 20 records.
    Distribution* LimitingLaw(ParametersSet* request) override;
};
