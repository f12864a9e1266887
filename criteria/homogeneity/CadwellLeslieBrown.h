#pragma once
// The Cadwell-Leslie-Brown test of equal variances: the largest sample range
// over the smallest, each range the sample's upper bound less its lower
// bound as its header keeps them. Decided by its tables of percentage
// points.

#include "criteria/framework/Criterion_QuantilesTableBased.h"
#include "criteria/framework/NamedCriterion.h"

class Criterion_HomogeneityCadwellLeslieBrown
    : public NamedCriterion<Criterion_HomogeneityCadwellLeslieBrown, Criterion_QuantilesTableBased,
                            "Criterion_HomogeneityCadwellLeslieBrown"> {
public:
    Criterion_HomogeneityCadwellLeslieBrown();
    // -1e100 for no samples, one of fewer than two records or with an
    // infinite bound, or a smallest range of 0.
    double Statistic(ParametersSet* request) override;
    void DeclareParameters() override;
    int CriticalRegionKind() const override;
};
