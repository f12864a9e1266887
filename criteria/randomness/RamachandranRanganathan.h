#pragma once
// Ramachandran-Ranganathan test: the sum of the squared lengths of the runs
// above and below the median.
// Decided by tables of percentage points.

#include "criteria/framework/Criterion_QuantilesTableBased.h"
#include "criteria/framework/NamedCriterion.h"

class Criterion_RamachandranRanganathan
    : public NamedCriterion<Criterion_RamachandranRanganathan, Criterion_QuantilesTableBased,
                            "Criterion_RamachandranRanganathan"> {
public:
    Criterion_RamachandranRanganathan();
    double Statistic(ParametersSet* request) override;
    void DeclareParameters() override;
    int CriticalRegionKind() const override;
};
