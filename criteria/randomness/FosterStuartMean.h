#pragma once
// Foster-Stuart test of a trend in the mean: the upper records less the lower
// records, by s_d(n).
// Decided by tables of percentage points.

#include <string>

#include "criteria/framework/Criterion_QuantilesTableBased.h"

class Criterion_FosterStuartMean : public Criterion_QuantilesTableBased {
public:
    Criterion_FosterStuartMean();
    std::string GetName() const override;
    CriterionBase* Clone() const override;
    double Statistic(ParametersSet* request) override;
    void DeclareParameters() override;
    int CriticalRegionKind() const override;
};
