#pragma once
// The Shewhart chart of means: the mean of the records of one subgroup.

#include "criteria/framework/Criterion_QuantilesTableBased.h"

class Criterion_CardAverage : public Criterion_QuantilesTableBased {
public:
    Criterion_CardAverage();
    std::string GetName() const override;
    CriterionBase* Clone() const override;
    double Statistic(ParametersSet* request) override;
    void DeclareParameters() override;
    int CriticalRegionKind() const override;
};
