#pragma once
// Ramachandran-Ranganathan test: the sum of the squared lengths of the runs
// above and below the median.
// Decided by tables of percentage points.

#include <string>

#include "criteria/framework/Criterion_QuantilesTableBased.h"

class Criterion_RamachandranRanganathan : public Criterion_QuantilesTableBased {
public:
    Criterion_RamachandranRanganathan();
    std::string GetName() const override;
    CriterionBase* Clone() const override;
    double Statistic(ParametersSet* request) override;
    void DeclareParameters() override;
    int CriticalRegionKind() const override;
};
