#pragma once
// The Shewhart chart of extreme values: the value of the first record in
// stored order (the chart window hands it the extreme of each subgroup).

#include "criteria/framework/Criterion_QuantilesTableBased.h"

class Criterion_CardExtremes : public Criterion_QuantilesTableBased {
public:
    Criterion_CardExtremes();
    std::string GetName() const override;
    CriterionBase* Clone() const override;
    double Statistic(ParametersSet* request) override;
    void DeclareParameters() override;
    int CriticalRegionKind() const override;
};
