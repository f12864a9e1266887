#pragma once
// The Shewhart chart of ranges: largest minus smallest record of one subgroup.

#include "criteria/framework/Criterion_QuantilesTableBased.h"

class Criterion_CardRange : public Criterion_QuantilesTableBased {
public:
    Criterion_CardRange();
    std::string GetName() const override;
    CriterionBase* Clone() const override;
    double Statistic(ParametersSet* request) override;
    void DeclareParameters() override;
    int CriticalRegionKind() const override;
};
