/*
 * Wraps randomness::CoxStuartDisp, the trend test for scale, as a registered one-sample criterion
 * judged in the absolute tail.
 */
#include "criteria/randomness/CoxStuartDisp.h"

#include "criteria/framework/TestManager.h"
#include "criteria/randomness/RandomnessFrame.h"
#include "criteria/randomness/RandomnessStatistics.h"

Criterion_CoxStuartDisp::Criterion_CoxStuartDisp() {
    randomness::SetUpCriterion(*this, "Критерий Кокса-Стюарта для проверки тренда в дисперсиях", 1);
    DeclareParameters();
}

void Criterion_CoxStuartDisp::DeclareParameters() { randomness::DeclareOneSample(declaredParameters); }

double Criterion_CoxStuartDisp::Statistic(ParametersSet* request) {
    return randomness::OnTestedSample(request, randomness::CoxStuartDisp);
}

// Taking the absolute tail lets a rising and a falling scale both lead to rejection.
int Criterion_CoxStuartDisp::CriticalRegionKind() const { return kAbsoluteTail; }

// The request is ignored, so the same law serves every sample size and the statistic must arrive
// already standardised.
Distribution* Criterion_CoxStuartDisp::LimitingLaw(ParametersSet*) { return randomness::NewStandardNormal(); }

namespace {
CriterionRegistrar registrar(new Criterion_CoxStuartDisp);
}  // namespace
