#pragma once
// The Shewhart chart of moving means: the mean of the records of one window;
// the chart window slides the window, the statistic is that of the chart of
// means.

#include "criteria/framework/Criterion_QuantilesTableBased.h"
#include "criteria/framework/NamedCriterion.h"

class Criterion_CardMovingAverage
    : public NamedCriterion<Criterion_CardMovingAverage, Criterion_QuantilesTableBased, "Criterion_CardMovingAverage"> {
public:
    Criterion_CardMovingAverage();
    double Statistic(ParametersSet* request) override;
    void DeclareParameters() override;
    int CriticalRegionKind() const override;
};
