/*
 * Connects the centred and scaled inversion count to a normal-law decision.
 */
#include "criteria/randomness/InversionNorm.h"

#include "criteria/framework/TestManager.h"
#include "criteria/randomness/RandomnessFrame.h"
#include "criteria/randomness/RandomnessStatistics.h"

Criterion_InversionNorm::Criterion_InversionNorm() {
    randomness::SetUpCriterion(*this, "Критерий инверсий (Нормированный)", 1);
    DeclareParameters();
}

void Criterion_InversionNorm::DeclareParameters() { randomness::DeclareOneSample(declaredParameters); }

// For n = 10 the mean is 22.5 and the variance 31.25, so 30 inversions give about 1.34; below two
// observations the variance is zero and kNotStandardised comes back.
double Criterion_InversionNorm::Statistic(ParametersSet* request) {
    return randomness::OnTestedSample(request, randomness::InversionNorm);
}

int Criterion_InversionNorm::CriticalRegionKind() const { return kAbsoluteTail; }

Distribution* Criterion_InversionNorm::LimitingLaw(ParametersSet*) { return randomness::NewStandardNormal(); }

namespace {
CriterionRegistrar registrar(new Criterion_InversionNorm);
}  // namespace
