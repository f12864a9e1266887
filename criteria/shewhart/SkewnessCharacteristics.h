#pragma once
// The skewness of a sample, m3 / s^3, as a statistic decided by tables.

#include "criteria/framework/Criterion_QuantilesTableBased.h"
#include "criteria/framework/NamedCriterion.h"

class Criterion_SkewnessCharacteristics
    : public NamedCriterion<Criterion_SkewnessCharacteristics, Criterion_QuantilesTableBased,
                            "Criterion_SkewnessCharacteristics"> {
public:
    Criterion_SkewnessCharacteristics();
    double Statistic(ParametersSet* request) override;
    void DeclareParameters() override;
    int CriticalRegionKind() const override;
};
