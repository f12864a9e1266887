#pragma once
// Zhang's test Za, from the likelihood ratio of the empirical and the
// hypothetical distribution function (formula in Za.cpp).

#include "criteria/framework/NamedCriterion.h"
#include "criteria/gof/ZhangBase.h"

class Criterion_GoodnessOfFitZa
    : public NamedCriterion<Criterion_GoodnessOfFitZa, Criterion_GoodnessOfFitZhangBase, "Criterion_GoodnessOfFitZa"> {
public:
    Criterion_GoodnessOfFitZa();
    double Pass(const Sample& sample, const Distribution& law, GofBound bound) const override;
};
