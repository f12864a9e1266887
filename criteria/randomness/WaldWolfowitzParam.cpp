/*
 * Adapts the circular serial correlation to the criterion framework: the tested sample goes to the
 * shared statistic function, and the result is judged in both tails of a standard normal law.
 */
#include "criteria/randomness/WaldWolfowitzParam.h"

#include "criteria/framework/TestManager.h"
#include "criteria/randomness/RandomnessFrame.h"
#include "criteria/randomness/RandomnessStatistics.h"

Criterion_WaldWolfowitzParam::Criterion_WaldWolfowitzParam() {
    randomness::SetUpCriterion(*this, "Критерий Вальда-Вольфовитца", 1);
    DeclareParameters();
}

void Criterion_WaldWolfowitzParam::DeclareParameters() { randomness::DeclareOneSample(declaredParameters); }

double Criterion_WaldWolfowitzParam::Statistic(ParametersSet* request) {
    return randomness::OnTestedSample(request, randomness::WaldWolfowitzParam);
}

// The statistic is centred and scaled, so strong positive and strong negative correlation of
// neighbours lie in opposite tails.
int Criterion_WaldWolfowitzParam::CriticalRegionKind() const { return kTwoTails; }

Distribution* Criterion_WaldWolfowitzParam::LimitingLaw(ParametersSet*) { return randomness::NewStandardNormal(); }

namespace {
CriterionRegistrar registrar(new Criterion_WaldWolfowitzParam);
}  // namespace
