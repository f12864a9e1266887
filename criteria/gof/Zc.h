#pragma once
// Zhang's test Zc, from the likelihood ratio of the empirical and the
// hypothetical distribution function (formula in Zc.cpp).

#include "criteria/framework/NamedCriterion.h"
#include "criteria/gof/ZhangBase.h"

class Criterion_GoodnessOfFitZc
    : public NamedCriterion<Criterion_GoodnessOfFitZc, Criterion_GoodnessOfFitZhangBase, "Criterion_GoodnessOfFitZc"> {
public:
    Criterion_GoodnessOfFitZc();
    double Pass(const Sample& sample, const Distribution& law, GofBound bound) const override;
};
