/*
 * Adapts the standardised number of runs about the median to the framework as a one-sample
 * criterion, judged in both tails of a standard normal law.
 */
#include "criteria/randomness/WaldWolfowitzSerial.h"

#include "criteria/framework/TestManager.h"
#include "criteria/randomness/RandomnessFrame.h"
#include "criteria/randomness/RandomnessStatistics.h"

Criterion_WaldWolfowitzSerial::Criterion_WaldWolfowitzSerial() {
    randomness::SetUpCriterion(*this, "Сериальный критерий Вальда-Вольфовитца", 1);
    DeclareParameters();
}

void Criterion_WaldWolfowitzSerial::DeclareParameters() { randomness::DeclareOneSample(declaredParameters); }

double Criterion_WaldWolfowitzSerial::Statistic(ParametersSet* request) {
    return randomness::OnTestedSample(request, randomness::WaldWolfowitzSerial);
}

// Too few runs (values clustering on one side) give a negative statistic and too many (values
// alternating) a positive one, so both tails are critical.
int Criterion_WaldWolfowitzSerial::CriticalRegionKind() const { return kTwoTails; }

Distribution* Criterion_WaldWolfowitzSerial::LimitingLaw(ParametersSet*) { return randomness::NewStandardNormal(); }

namespace {
CriterionRegistrar registrar(new Criterion_WaldWolfowitzSerial);
}  // namespace
