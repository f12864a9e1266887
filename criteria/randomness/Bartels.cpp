/*
 * Wraps randomness::Bartels as a registered one-sample criterion referred to the standard normal
 * law.
 */
#include "criteria/randomness/Bartels.h"

#include "criteria/framework/TestManager.h"
#include "criteria/randomness/RandomnessFrame.h"
#include "criteria/randomness/RandomnessStatistics.h"

Criterion_Bartels::Criterion_Bartels() {
    randomness::SetUpCriterion(*this, "Критерий Бартелса", 1);
    // Called here because a base constructor cannot dispatch to this override.
    DeclareParameters();
}

void Criterion_Bartels::DeclareParameters() { randomness::DeclareOneSample(declaredParameters); }

double Criterion_Bartels::Statistic(ParametersSet* request) {
    return randomness::OnTestedSample(request, randomness::Bartels);
}

// The sign is ignored: under the standard normal law -1.96 and 1.96 both give p ≈ 0.05.
int Criterion_Bartels::CriticalRegionKind() const { return kAbsoluteTail; }

Distribution* Criterion_Bartels::LimitingLaw(ParametersSet*) { return randomness::NewStandardNormal(); }

namespace {
CriterionRegistrar registrar(new Criterion_Bartels);
}  // namespace
