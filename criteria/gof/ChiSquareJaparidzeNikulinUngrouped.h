#pragma once
// The Japaridze-Nikulin test with the parameters estimated from the
// observations themselves.

#include "criteria/gof/ChiSquareJaparidzeNikulin.h"

class Criterion_ChiSquareJaparidzeNikulinUngrouped : public Criterion_ChiSquareJaparidzeNikulin {
public:
    Criterion_ChiSquareJaparidzeNikulinUngrouped();
    std::string GetName() const override { return "Criterion_ChiSquareJaparidzeNikulinUngrouped"; }
    CriterionBase* Clone() const override { return new Criterion_ChiSquareJaparidzeNikulinUngrouped; }
    bool EstimatesFromGroupedSample() const override { return false; }
};
