/*
 * Wraps randomness::FosterStuartDisp as a registered one-sample criterion judged in the absolute
 * tail.
 */
#include "criteria/randomness/FosterStuartDisp.h"

#include "criteria/framework/TestManager.h"
#include "criteria/randomness/RandomnessFrame.h"
#include "criteria/randomness/RandomnessStatistics.h"

Criterion_FosterStuartDisp::Criterion_FosterStuartDisp() {
    randomness::SetUpCriterion(*this, "Критерий Фостера-Стюарта для проверки тренда в дисперсиях", 1);
    // Within a constructor this virtual call runs this class's own version, even if a subclass
    // overrides it.
    DeclareParameters();
}

void Criterion_FosterStuartDisp::DeclareParameters() { randomness::DeclareOneSample(declaredParameters); }

double Criterion_FosterStuartDisp::Statistic(ParametersSet* request) {
    return randomness::OnTestedSample(request, randomness::FosterStuartDisp);
}

int Criterion_FosterStuartDisp::CriticalRegionKind() const { return kAbsoluteTail; }

namespace {
// Constructed during static initialisation, so the constructor must not rely on namespace-scope
// objects that other source files initialise dynamically.
CriterionRegistrar registrar(new Criterion_FosterStuartDisp);
}  // namespace
