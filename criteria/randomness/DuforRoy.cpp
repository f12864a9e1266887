/*
 * Wraps randomness::DuforRoy as a registered one-sample criterion judged in the absolute tail of
 * the standard normal law.
 */
#include "criteria/randomness/DuforRoy.h"

#include "criteria/framework/TestManager.h"
#include "criteria/randomness/RandomnessFrame.h"
#include "criteria/randomness/RandomnessStatistics.h"

Criterion_DuforRoy::Criterion_DuforRoy() {
    randomness::SetUpCriterion(*this, "Критерий Дюффа-Роя", 0);
    DeclareParameters();
}

void Criterion_DuforRoy::DeclareParameters() { randomness::DeclareOneSample(declaredParameters); }

double Criterion_DuforRoy::Statistic(ParametersSet* request) {
    // With n = 10 and a circular correlation of 0.3 the function gives sqrt(9/80)·(3 + 1) ≈ 1.34;
    // below n = 3 it returns kStatisticNotComputed, as its divisor holds n - 2.
    return randomness::OnTestedSample(request, randomness::DuforRoy);
}

int Criterion_DuforRoy::CriticalRegionKind() const { return kAbsoluteTail; }

Distribution* Criterion_DuforRoy::LimitingLaw(ParametersSet*) { return randomness::NewStandardNormal(); }

namespace {
CriterionRegistrar registrar(new Criterion_DuforRoy);
}  // namespace
