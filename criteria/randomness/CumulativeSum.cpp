/*
 * Wraps randomness::CumulativeSum as a registered one-sample criterion with a two-tailed critical
 * region.
 */
#include "criteria/randomness/CumulativeSum.h"

#include "criteria/framework/TestManager.h"
#include "criteria/randomness/RandomnessFrame.h"
#include "criteria/randomness/RandomnessStatistics.h"

Criterion_CumulativeSum::Criterion_CumulativeSum() {
    randomness::SetUpCriterion(*this, "Критерий кумулятивной суммы", 1);
    DeclareParameters();
}

void Criterion_CumulativeSum::DeclareParameters() { randomness::DeclareOneSample(declaredParameters); }

double Criterion_CumulativeSum::Statistic(ParametersSet* request) {
    return randomness::OnTestedSample(request, randomness::CumulativeSum);
}

// Unusually small and unusually large values both reject, each against its own end, unlike the
// absolute tail, which folds the two signs together.
int Criterion_CumulativeSum::CriticalRegionKind() const { return kTwoTails; }

namespace {
CriterionRegistrar registrar(new Criterion_CumulativeSum);
}  // namespace
