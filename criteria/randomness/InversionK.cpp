/*
 * Hooks the balance of ascending over descending pairs into the framework as a trend criterion.
 */
#include "criteria/randomness/InversionK.h"

#include "criteria/framework/TestManager.h"
#include "criteria/randomness/RandomnessFrame.h"
#include "criteria/randomness/RandomnessStatistics.h"

Criterion_InversionK::Criterion_InversionK() {
    randomness::SetUpCriterion(*this, "K-критерий инверсий", 1);
    DeclareParameters();
}

void Criterion_InversionK::DeclareParameters() { randomness::DeclareOneSample(declaredParameters); }

// Equal pairs add nothing to either count; {3, 1, 2} has one ascending and two descending pairs,
// giving -1.
double Criterion_InversionK::Statistic(ParametersSet* request) {
    return randomness::OnTestedSample(request, randomness::InversionK);
}

int Criterion_InversionK::CriticalRegionKind() const { return kTwoTails; }

namespace {
CriterionRegistrar registrar(new Criterion_InversionK);
}  // namespace
