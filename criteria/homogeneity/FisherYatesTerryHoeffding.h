#pragma once
// The sum, over sample 1, of the Fisher-Yates-Terry-Hoeffding scores Phi^-1((r - 0.375) / (N + 0.25))
// of the pooled mid-ranks r of samples 0 and 1. Decided by its tables of
// percentage points.

#include "criteria/framework/Criterion_QuantilesTableBased.h"
#include "criteria/framework/NamedCriterion.h"

class Criterion_HomogeneityFisheraIeitsaTerriGefdinga
    : public NamedCriterion<Criterion_HomogeneityFisheraIeitsaTerriGefdinga, Criterion_QuantilesTableBased,
                            "Criterion_HomogeneityFisheraIeitsaTerriGefdinga"> {
public:
    Criterion_HomogeneityFisheraIeitsaTerriGefdinga();
    // -1e100 when there are fewer than two samples or one is empty.
    double Statistic(ParametersSet* request) override;
    void DeclareParameters() override;
    int CriticalRegionKind() const override;
};
