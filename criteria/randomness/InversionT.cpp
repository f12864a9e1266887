/*
 * Makes the count of ascending pairs available as a table-decided trend criterion.
 */
#include "criteria/randomness/InversionT.h"

#include "criteria/framework/TestManager.h"
#include "criteria/randomness/RandomnessFrame.h"
#include "criteria/randomness/RandomnessStatistics.h"

Criterion_InversionT::Criterion_InversionT() {
    randomness::SetUpCriterion(*this, "Критерий обратных инверсий", 1);
    DeclareParameters();
}

void Criterion_InversionT::DeclareParameters() { randomness::DeclareOneSample(declaredParameters); }

// This count and the descending one sum to n(n-1)/2 only without ties: {1, 2, 2} gives 2 here, 0
// there and one equal pair.
double Criterion_InversionT::Statistic(ParametersSet* request) {
    return randomness::OnTestedSample(request, randomness::InversionT);
}

int Criterion_InversionT::CriticalRegionKind() const { return kTwoTails; }

namespace {
CriterionRegistrar registrar(new Criterion_InversionT);
}  // namespace
