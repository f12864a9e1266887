#pragma once
// The Shewhart chart of moving means: the mean of the records of one window;
// the chart window slides the window, the statistic is that of the chart of
// means.

#include "criteria/framework/Criterion_QuantilesTableBased.h"

class Criterion_CardMovingAverage : public Criterion_QuantilesTableBased {
public:
    Criterion_CardMovingAverage();
    std::string GetName() const override;
    CriterionBase* Clone() const override;
    double Statistic(ParametersSet* request) override;
    void DeclareParameters() override;
    int CriticalRegionKind() const override;
};
