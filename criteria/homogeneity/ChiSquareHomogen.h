#pragma once
// The chi-square test that k samples share one law: the pooled sample is
// grouped by the request's settings, boundaries taken from the pooled sample
// itself, and the k x m table of counts is compared with the chi-square law
// of (m - 1)(k - 1) degrees of freedom.
//
// An interval that holds no pooled observation adds nothing. A list without
// samples, or with an empty one, gives -1e100.

#include "criteria/framework/Criterion_StatisticDistributionBased.h"
#include "criteria/framework/NamedCriterion.h"

class Criterion_ChiSquareHomogen
    : public NamedCriterion<Criterion_ChiSquareHomogen, Criterion_StatisticDistributionBased,
                            "Criterion_ChiSquareHomogen"> {
public:
    Criterion_ChiSquareHomogen();
    double Statistic(ParametersSet* request) override;
    // "SamplesList" (any number) and "GroupingSettings" (equal-frequency, 7
    // intervals).
    void DeclareParameters() override;
    int CriticalRegionKind() const override;
    Distribution* LimitingLaw(ParametersSet* request) override;
    // True: the grouping takes its boundaries from the pooled sample.
    virtual bool GroupBySample();
};
