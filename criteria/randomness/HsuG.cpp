/*
 * Presents the averaged variance-ratio statistic as a one-sample criterion that looks for growing
 * spread.
 */
#include "criteria/randomness/HsuG.h"

#include "criteria/framework/TestManager.h"
#include "criteria/randomness/RandomnessFrame.h"
#include "criteria/randomness/RandomnessStatistics.h"

Criterion_HsuG::Criterion_HsuG() {
    randomness::SetUpCriterion(*this, "Критерий Хсу с G-статистикой", 0);
    DeclareParameters();
}

void Criterion_HsuG::DeclareParameters() { randomness::DeclareOneSample(declaredParameters); }

double Criterion_HsuG::Statistic(ParametersSet* request) {
    return randomness::OnTestedSample(request, randomness::HsuG);
}

// Each averaged term nears 1 when the spread after the split exceeds that before it, so large
// values count.
int Criterion_HsuG::CriticalRegionKind() const { return kRightTail; }

namespace {
CriterionRegistrar registrar(new Criterion_HsuG);
}  // namespace
