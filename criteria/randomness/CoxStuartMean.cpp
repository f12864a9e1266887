/*
 * Wraps randomness::CoxStuartMean, the trend test for the mean, as a registered one-sample
 * criterion judged by the standard normal law.
 */
#include "criteria/randomness/CoxStuartMean.h"

#include "criteria/framework/TestManager.h"
#include "criteria/randomness/RandomnessFrame.h"
#include "criteria/randomness/RandomnessStatistics.h"

Criterion_CoxStuartMean::Criterion_CoxStuartMean() {
    randomness::SetUpCriterion(*this, "Критерий Кокса-Стюарта для проверки тренда в средних", 1);
    DeclareParameters();
}

void Criterion_CoxStuartMean::DeclareParameters() { randomness::DeclareOneSample(declaredParameters); }

// This method only selects the function; OnTestedSample links it to the sample in the request.
double Criterion_CoxStuartMean::Statistic(ParametersSet* request) {
    return randomness::OnTestedSample(request, randomness::CoxStuartMean);
}

// A trend in either direction counts, since the statistic's sign is dropped.
int Criterion_CoxStuartMean::CriticalRegionKind() const { return kAbsoluteTail; }

Distribution* Criterion_CoxStuartMean::LimitingLaw(ParametersSet*) { return randomness::NewStandardNormal(); }

namespace {
CriterionRegistrar registrar(new Criterion_CoxStuartMean);
}  // namespace
