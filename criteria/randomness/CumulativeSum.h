#pragma once
// Runs test by the returns to zero of the cumulative sum of the signs about
// the median.
// Decided by tables of percentage points.

#include <string>

#include "criteria/framework/Criterion_QuantilesTableBased.h"

class Criterion_CumulativeSum : public Criterion_QuantilesTableBased {
public:
    Criterion_CumulativeSum();
    std::string GetName() const override;
    CriterionBase* Clone() const override;
    double Statistic(ParametersSet* request) override;
    void DeclareParameters() override;
    int CriticalRegionKind() const override;
};
