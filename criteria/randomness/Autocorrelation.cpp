/*
 * Adapts the free function randomness::Autocorrelation to the criterion interface: the constructor
 * sets the title and parameters, Statistic passes the function to OnTestedSample, and the result
 * is judged in the absolute tail of the standard normal law.
 */
#include "criteria/randomness/Autocorrelation.h"

#include "criteria/framework/TestManager.h"
#include "criteria/randomness/RandomnessFrame.h"
#include "criteria/randomness/RandomnessStatistics.h"

Criterion_Autocorrelation::Criterion_Autocorrelation() {
    randomness::SetUpCriterion(*this, "Критерий автокорреляции", 0);
    DeclareParameters();
}

void Criterion_Autocorrelation::DeclareParameters() { randomness::DeclareOneSample(declaredParameters); }

double Criterion_Autocorrelation::Statistic(ParametersSet* request) {
    // For n = 2 or 3 the function returns kNotStandardised, because its variance factor n(n - 3)
    // is not positive.
    return randomness::OnTestedSample(request, randomness::Autocorrelation);
}

int Criterion_Autocorrelation::CriticalRegionKind() const { return kAbsoluteTail; }

Distribution* Criterion_Autocorrelation::LimitingLaw(ParametersSet*) { return randomness::NewStandardNormal(); }

namespace {
CriterionRegistrar registrar(new Criterion_Autocorrelation);
}  // namespace
