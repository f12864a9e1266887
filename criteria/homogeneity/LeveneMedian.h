#pragma once
// Levene's test of equal variances with the sample medians as centres
// (Brown and Forsythe's form): the one-way analysis of variance of
// |x - median| over k samples; each record once. Decided by its tables of
// percentage points.

#include "criteria/framework/Criterion_QuantilesTableBased.h"
#include "criteria/framework/NamedCriterion.h"

class Criterion_HomogeneityLeveneMedian
    : public NamedCriterion<Criterion_HomogeneityLeveneMedian, Criterion_QuantilesTableBased,
                            "Criterion_HomogeneityLeveneMedian"> {
public:
    Criterion_HomogeneityLeveneMedian();
    // -1e100 as Levene's test with the mean.
    double Statistic(ParametersSet* request) override;
    void DeclareParameters() override;
    int CriticalRegionKind() const override;
};
