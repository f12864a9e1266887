#pragma once
// The range of a sample, largest minus smallest sorted value, as a
// statistic decided by tables.

#include "criteria/framework/Criterion_QuantilesTableBased.h"
#include "criteria/framework/NamedCriterion.h"

class Criterion_RangeCharacteristics
    : public NamedCriterion<Criterion_RangeCharacteristics, Criterion_QuantilesTableBased,
                            "Criterion_RangeCharacteristics"> {
public:
    Criterion_RangeCharacteristics();
    double Statistic(ParametersSet* request) override;
    void DeclareParameters() override;
    int CriticalRegionKind() const override;
};
