#pragma once
// The Japaridze-Nikulin test with the parameters estimated from the
// observations themselves.

#include "criteria/framework/NamedCriterion.h"
#include "criteria/gof/ChiSquareJaparidzeNikulin.h"

class Criterion_ChiSquareJaparidzeNikulinUngrouped
    : public NamedCriterion<Criterion_ChiSquareJaparidzeNikulinUngrouped, Criterion_ChiSquareJaparidzeNikulin,
                            "Criterion_ChiSquareJaparidzeNikulinUngrouped"> {
public:
    Criterion_ChiSquareJaparidzeNikulinUngrouped();
    bool EstimatesFromGroupedSample() const override { return false; }
};
