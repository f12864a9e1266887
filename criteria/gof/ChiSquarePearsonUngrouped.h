#pragma once
// Pearson's chi-square test with the parameters estimated from the
// observations themselves and the boundaries placed by the law.

#include "criteria/framework/NamedCriterion.h"
#include "criteria/gof/ChiSquarePearson.h"

class Criterion_ChiSquarePearsonUngrouped
    : public NamedCriterion<Criterion_ChiSquarePearsonUngrouped, Criterion_ChiSquarePearson,
                            "Criterion_ChiSquarePearsonUngrouped"> {
public:
    Criterion_ChiSquarePearsonUngrouped();
    bool EstimatesFromGroupedSample() const override { return false; }
    bool BoundariesFromSample() const override { return false; }
};
