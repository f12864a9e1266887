#pragma once
// Wald-Wolfowitz test: the serial correlation of the ranks.
// Decided by tables of percentage points.

#include "criteria/framework/Criterion_QuantilesTableBased.h"
#include "criteria/framework/NamedCriterion.h"

class Criterion_WaldWolfowitzRank
    : public NamedCriterion<Criterion_WaldWolfowitzRank, Criterion_QuantilesTableBased, "Criterion_WaldWolfowitzRank"> {
public:
    Criterion_WaldWolfowitzRank();
    double Statistic(ParametersSet* request) override;
    void DeclareParameters() override;
    int CriticalRegionKind() const override;
};
