#pragma once
// The Shewhart chart of standard deviations: that of the records of one
// subgroup, with divisor n - 1.

#include "criteria/framework/Criterion_QuantilesTableBased.h"

class Criterion_CardStanDeviations : public Criterion_QuantilesTableBased {
public:
    Criterion_CardStanDeviations();
    std::string GetName() const override;
    CriterionBase* Clone() const override;
    double Statistic(ParametersSet* request) override;
    void DeclareParameters() override;
    int CriticalRegionKind() const override;
};
