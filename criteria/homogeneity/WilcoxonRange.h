#pragma once
// Wilcoxon's signed-rank statistic W+ of paired records: the sum of the
// ranks of |x_i - y_i| over the positive differences. Zero differences are
// dropped and tied |d| share their mid-rank.

#include "criteria/framework/Criterion_StatisticDistributionBased.h"
#include "criteria/framework/NamedCriterion.h"

class Criterion_HomogeneityWilcoxonRange
    : public NamedCriterion<Criterion_HomogeneityWilcoxonRange, Criterion_StatisticDistributionBased,
                            "Criterion_HomogeneityWilcoxonRange"> {
public:
    Criterion_HomogeneityWilcoxonRange();
    // -1e100 when the two samples differ in size or are empty.
    double Statistic(ParametersSet* request) override;
    void DeclareParameters() override;
    int CriticalRegionKind() const override;
    // The normal law of W+ with its null mean n (n + 1) / 4 and its variance
    // corrected for ties, n the number of non-zero differences, when both
    // samples have at least 20 records; none below or when the sizes differ.
    Distribution* LimitingLaw(ParametersSet* request) override;
};
