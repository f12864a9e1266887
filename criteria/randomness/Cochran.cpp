/*
 * Wraps randomness::Cochran as a registered one-sample criterion whose critical region lies in the
 * right tail.
 */
#include "criteria/randomness/Cochran.h"

#include "criteria/framework/TestManager.h"
#include "criteria/randomness/RandomnessFrame.h"
#include "criteria/randomness/RandomnessStatistics.h"

Criterion_Cochran::Criterion_Cochran() {
    randomness::SetUpCriterion(*this, "Критерий Кохрана", 1);
    DeclareParameters();
}

void Criterion_Cochran::DeclareParameters() { randomness::DeclareOneSample(declaredParameters); }

double Criterion_Cochran::Statistic(ParametersSet* request) {
    return randomness::OnTestedSample(request, randomness::Cochran);
}

// Only large values count against randomness, so a change of sign or direction in the statistic
// would need a different region here.
int Criterion_Cochran::CriticalRegionKind() const { return kRightTail; }

namespace {
CriterionRegistrar registrar(new Criterion_Cochran);
}  // namespace
