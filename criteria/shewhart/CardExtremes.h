#pragma once
// The Shewhart chart of extreme values: the value of the first record in
// stored order (the chart window hands it the extreme of each subgroup).

#include "criteria/framework/Criterion_QuantilesTableBased.h"
#include "criteria/framework/NamedCriterion.h"

class Criterion_CardExtremes
    : public NamedCriterion<Criterion_CardExtremes, Criterion_QuantilesTableBased, "Criterion_CardExtremes"> {
public:
    Criterion_CardExtremes();
    double Statistic(ParametersSet* request) override;
    void DeclareParameters() override;
    int CriticalRegionKind() const override;
};
