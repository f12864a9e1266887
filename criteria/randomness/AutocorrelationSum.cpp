/*
 * Wraps randomness::AutocorrelationSum as a registered one-sample criterion with an absolute-tail
 * critical region.
 */
#include "criteria/randomness/AutocorrelationSum.h"

#include "criteria/framework/TestManager.h"
#include "criteria/randomness/RandomnessFrame.h"
#include "criteria/randomness/RandomnessStatistics.h"

Criterion_AutocorrelationSum::Criterion_AutocorrelationSum() {
    randomness::SetUpCriterion(*this, "Критерий автокорреляции (сумма)", 0);
    DeclareParameters();
}

void Criterion_AutocorrelationSum::DeclareParameters() { randomness::DeclareOneSample(declaredParameters); }

double Criterion_AutocorrelationSum::Statistic(ParametersSet* request) {
    // The variance numerator is -4 at n = 3 and -2 at n = 4, so the function returns
    // kNotStandardised there; it is positive at n = 2 (10) and again at n = 5 (106).
    return randomness::OnTestedSample(request, randomness::AutocorrelationSum);
}

int Criterion_AutocorrelationSum::CriticalRegionKind() const { return kAbsoluteTail; }

namespace {
CriterionRegistrar registrar(new Criterion_AutocorrelationSum);
}  // namespace
