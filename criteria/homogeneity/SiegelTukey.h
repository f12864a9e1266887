#pragma once
// The Siegel-Tukey test of scale: the pooled positions ranked alternately in
// pairs from the low and the high end, and the ranks of the first sample's
// positions summed; on equal values the second sample's observation takes
// the earlier position, and ties are not averaged. Decided by its tables of
// percentage points.

#include "criteria/framework/Criterion_QuantilesTableBased.h"
#include "criteria/framework/NamedCriterion.h"

class Criterion_HomogeneitySiegelTukey
    : public NamedCriterion<Criterion_HomogeneitySiegelTukey, Criterion_QuantilesTableBased,
                            "Criterion_HomogeneitySiegelTukey"> {
public:
    Criterion_HomogeneitySiegelTukey();
    // -1e100 for fewer than two samples or an empty one.
    double Statistic(ParametersSet* request) override;
    void DeclareParameters() override;
    int CriticalRegionKind() const override;
};
