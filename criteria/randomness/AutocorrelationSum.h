#pragma once
// The sum of the ordinary autocorrelations of lags 1 and 2 of a normal
// sample, standardised.
// Decided by tables of percentage points.

#include "criteria/framework/Criterion_QuantilesTableBased.h"
#include "criteria/framework/NamedCriterion.h"

class Criterion_AutocorrelationSum
    : public NamedCriterion<Criterion_AutocorrelationSum, Criterion_QuantilesTableBased,
                            "Criterion_AutocorrelationSum"> {
public:
    Criterion_AutocorrelationSum();
    double Statistic(ParametersSet* request) override;
    void DeclareParameters() override;
    int CriticalRegionKind() const override;
};
