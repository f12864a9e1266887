#pragma once
// Pearson's chi-square test with the parameters estimated from the
// observations themselves and the boundaries placed by the law.

#include "criteria/gof/ChiSquarePearson.h"

class Criterion_ChiSquarePearsonUngrouped : public Criterion_ChiSquarePearson {
public:
    Criterion_ChiSquarePearsonUngrouped();
    std::string GetName() const override { return "Criterion_ChiSquarePearsonUngrouped"; }
    CriterionBase* Clone() const override { return new Criterion_ChiSquarePearsonUngrouped; }
    bool EstimatesFromGroupedSample() const override { return false; }
    bool BoundariesFromSample() const override { return false; }
};
