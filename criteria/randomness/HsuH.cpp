/*
 * Offers the index-weighted centre of the squared deviations, standardised, as a criterion judged
 * by a normal law.
 */
#include "criteria/randomness/HsuH.h"

#include "criteria/framework/TestManager.h"
#include "criteria/randomness/RandomnessFrame.h"
#include "criteria/randomness/RandomnessStatistics.h"

Criterion_HsuH::Criterion_HsuH() {
    randomness::SetUpCriterion(*this, "Критерий Хсу с H-статистикой", 0);
    DeclareParameters();
}

void Criterion_HsuH::DeclareParameters() { randomness::DeclareOneSample(declaredParameters); }

double Criterion_HsuH::Statistic(ParametersSet* request) {
    return randomness::OnTestedSample(request, randomness::HsuH);
}

// Larger late deviations pull the centre above 0.5: with n = 10 and all of it in the last
// observation, h = 1 and the statistic is about 3.84.
int Criterion_HsuH::CriticalRegionKind() const { return kRightTail; }

Distribution* Criterion_HsuH::LimitingLaw(ParametersSet*) { return randomness::NewStandardNormal(); }

namespace {
CriterionRegistrar registrar(new Criterion_HsuH);
}  // namespace
