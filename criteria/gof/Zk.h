#pragma once
// Zhang's test Zk, from the likelihood ratio of the empirical and the
// hypothetical distribution function (formula in Zk.cpp).

#include "criteria/framework/NamedCriterion.h"
#include "criteria/gof/ZhangBase.h"

class Criterion_GoodnessOfFitZk
    : public NamedCriterion<Criterion_GoodnessOfFitZk, Criterion_GoodnessOfFitZhangBase, "Criterion_GoodnessOfFitZk"> {
public:
    Criterion_GoodnessOfFitZk();
    double Pass(const Sample& sample, const Distribution& law, GofBound bound) const override;
};
