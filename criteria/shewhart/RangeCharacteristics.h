#pragma once
// The range of a sample, largest minus smallest sorted value, as a
// statistic decided by tables.

#include "criteria/framework/Criterion_QuantilesTableBased.h"

class Criterion_RangeCharacteristics : public Criterion_QuantilesTableBased {
public:
    Criterion_RangeCharacteristics();
    std::string GetName() const override;
    CriterionBase* Clone() const override;
    double Statistic(ParametersSet* request) override;
    void DeclareParameters() override;
    int CriticalRegionKind() const override;
};
