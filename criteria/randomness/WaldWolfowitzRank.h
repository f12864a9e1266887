#pragma once
// Wald-Wolfowitz test: the serial correlation of the ranks.
// Decided by tables of percentage points.

#include <string>

#include "criteria/framework/Criterion_QuantilesTableBased.h"

class Criterion_WaldWolfowitzRank : public Criterion_QuantilesTableBased {
public:
    Criterion_WaldWolfowitzRank();
    std::string GetName() const override;
    CriterionBase* Clone() const override;
    double Statistic(ParametersSet* request) override;
    void DeclareParameters() override;
    int CriticalRegionKind() const override;
};
