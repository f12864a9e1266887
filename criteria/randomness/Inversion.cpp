/*
 * Hands the count of descending pairs to the framework as a table-decided trend criterion.
 */
#include "criteria/randomness/Inversion.h"

#include "criteria/framework/TestManager.h"
#include "criteria/randomness/RandomnessFrame.h"
#include "criteria/randomness/RandomnessStatistics.h"

Criterion_Inversion::Criterion_Inversion() {
    randomness::SetUpCriterion(*this, "Критерий инверсий", 1);
    DeclareParameters();
}

void Criterion_Inversion::DeclareParameters() { randomness::DeclareOneSample(declaredParameters); }

double Criterion_Inversion::Statistic(ParametersSet* request) {
    return randomness::OnTestedSample(request, randomness::Inversion);
}

// A rising sample has few inversions and a falling one many, up to n(n-1)/2, so both ends matter;
// {3, 1, 2} gives 2.
int Criterion_Inversion::CriticalRegionKind() const { return kTwoTails; }

namespace {
CriterionRegistrar registrar(new Criterion_Inversion);
}  // namespace
