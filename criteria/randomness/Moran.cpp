/*
 * Supplies the normalised lag-1 serial correlation and the normal law that decides it.
 */
#include "criteria/randomness/Moran.h"

#include "criteria/framework/TestManager.h"
#include "criteria/randomness/RandomnessFrame.h"
#include "criteria/randomness/RandomnessStatistics.h"

// Inside a constructor the virtual DeclareParameters resolves to this class's version, so a
// derived class would have to declare its own.
Criterion_Moran::Criterion_Moran() {
    randomness::SetUpCriterion(*this, "Критерий Морана", 0);
    DeclareParameters();
}

void Criterion_Moran::DeclareParameters() { randomness::DeclareOneSample(declaredParameters); }

double Criterion_Moran::Statistic(ParametersSet* request) {
    return randomness::OnTestedSample(request, randomness::Moran);
}

int Criterion_Moran::CriticalRegionKind() const { return kTwoTails; }

// The request is ignored, so the same law applies at every sample size.
Distribution* Criterion_Moran::LimitingLaw(ParametersSet*) { return randomness::NewStandardNormal(); }

namespace {
CriterionRegistrar registrar(new Criterion_Moran);
}  // namespace
