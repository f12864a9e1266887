#pragma once
// The skewness of a sample, m3 / s^3, as a statistic decided by tables.

#include "criteria/framework/Criterion_QuantilesTableBased.h"

class Criterion_SkewnessCharacteristics : public Criterion_QuantilesTableBased {
public:
    Criterion_SkewnessCharacteristics();
    std::string GetName() const override;
    CriterionBase* Clone() const override;
    double Statistic(ParametersSet* request) override;
    void DeclareParameters() override;
    int CriticalRegionKind() const override;
};
