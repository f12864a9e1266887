#pragma once
// The sum of the ordinary autocorrelations of lags 1 and 2 of a normal
// sample, standardised.
// Decided by tables of percentage points.

#include <string>

#include "criteria/framework/Criterion_QuantilesTableBased.h"

class Criterion_AutocorrelationSum : public Criterion_QuantilesTableBased {
public:
    Criterion_AutocorrelationSum();
    std::string GetName() const override;
    CriterionBase* Clone() const override;
    double Statistic(ParametersSet* request) override;
    void DeclareParameters() override;
    int CriticalRegionKind() const override;
};
