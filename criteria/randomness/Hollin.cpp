/*
 * Adapts the median-based signed-rank sum, scaled by sample size, to the framework and registers a
 * prototype.
 */
#include "criteria/randomness/Hollin.h"

#include "criteria/framework/TestManager.h"
#include "criteria/randomness/RandomnessFrame.h"
#include "criteria/randomness/RandomnessStatistics.h"

Criterion_Hollin::Criterion_Hollin() {
    randomness::SetUpCriterion(*this, "Критерий Холлина знаково-ранговый", 0);
    DeclareParameters();
}

void Criterion_Hollin::DeclareParameters() { randomness::DeclareOneSample(declaredParameters); }

// Samples below five observations yield kStatisticNotComputed; at n = 5 the signed-rank sum is
// divided by 4 * 10.11 = 40.44.
double Criterion_Hollin::Statistic(ParametersSet* request) {
    return randomness::OnTestedSample(request, randomness::Hollin);
}

int Criterion_Hollin::CriticalRegionKind() const { return kTwoTails; }

namespace {
CriterionRegistrar registrar(new Criterion_Hollin);
}  // namespace
