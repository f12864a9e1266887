#pragma once
// The Shewhart chart of standard deviations: that of the records of one
// subgroup, with divisor n - 1.

#include "criteria/framework/Criterion_QuantilesTableBased.h"
#include "criteria/framework/NamedCriterion.h"

class Criterion_CardStanDeviations
    : public NamedCriterion<Criterion_CardStanDeviations, Criterion_QuantilesTableBased,
                            "Criterion_CardStanDeviations"> {
public:
    Criterion_CardStanDeviations();
    double Statistic(ParametersSet* request) override;
    void DeclareParameters() override;
    int CriticalRegionKind() const override;
};
