#pragma once
// Zhang's test Za, from the likelihood ratio of the empirical and the
// hypothetical distribution function (formula in Za.cpp).

#include "criteria/gof/ZhangBase.h"

class Criterion_GoodnessOfFitZa : public Criterion_GoodnessOfFitZhangBase {
public:
    Criterion_GoodnessOfFitZa();
    std::string GetName() const override;
    CriterionBase* Clone() const override;
    double Pass(const Sample& sample, const Distribution& law, GofBound bound) const override;
};
