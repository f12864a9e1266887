#pragma once
// Zhang's test Zc, from the likelihood ratio of the empirical and the
// hypothetical distribution function (formula in Zc.cpp).

#include "criteria/gof/ZhangBase.h"

class Criterion_GoodnessOfFitZc : public Criterion_GoodnessOfFitZhangBase {
public:
    Criterion_GoodnessOfFitZc();
    std::string GetName() const override;
    CriterionBase* Clone() const override;
    double Pass(const Sample& sample, const Distribution& law, GofBound bound) const override;
};
