/*
 * Exposes the smoothly scaled signed-rank statistic as a table-decided criterion on one sample.
 */
#include "criteria/randomness/HollinMod.h"

#include "criteria/framework/TestManager.h"
#include "criteria/randomness/RandomnessFrame.h"
#include "criteria/randomness/RandomnessStatistics.h"

Criterion_HollinMod::Criterion_HollinMod() {
    randomness::SetUpCriterion(*this, "Критерий Холлина Mod знаково-ранговый", 0);
    DeclareParameters();
}

void Criterion_HollinMod::DeclareParameters() { randomness::DeclareOneSample(declaredParameters); }

// The statistic carries an added n^-0.5853, about 0.0675 at n = 100, so a zero signed-rank sum
// does not map to zero.
double Criterion_HollinMod::Statistic(ParametersSet* request) {
    return randomness::OnTestedSample(request, randomness::HollinMod);
}

int Criterion_HollinMod::CriticalRegionKind() const { return kTwoTails; }

namespace {
CriterionRegistrar registrar(new Criterion_HollinMod);
}  // namespace
