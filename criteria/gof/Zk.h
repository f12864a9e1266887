#pragma once
// Zhang's test Zk, from the likelihood ratio of the empirical and the
// hypothetical distribution function (formula in Zk.cpp).

#include "criteria/gof/ZhangBase.h"

class Criterion_GoodnessOfFitZk : public Criterion_GoodnessOfFitZhangBase {
public:
    Criterion_GoodnessOfFitZk();
    std::string GetName() const override;
    CriterionBase* Clone() const override;
    double Pass(const Sample& sample, const Distribution& law, GofBound bound) const override;
};
