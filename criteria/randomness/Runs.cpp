/*
 * Offers the count of runs up and down as a criterion on one sample, registered at static
 * initialisation.
 */
#include "criteria/randomness/Runs.h"

#include "criteria/framework/TestManager.h"
#include "criteria/randomness/RandomnessFrame.h"
#include "criteria/randomness/RandomnessStatistics.h"

Criterion_Runs::Criterion_Runs() {
    randomness::SetUpCriterion(*this, "Критерий числа серий знаков первых разностей", 1);
    DeclareParameters();
}

void Criterion_Runs::DeclareParameters() { randomness::DeclareOneSample(declaredParameters); }

double Criterion_Runs::Statistic(ParametersSet* request) {
    return randomness::OnTestedSample(request, randomness::Runs);
}

// Both extremes speak against randomness: five strictly rising values give 1 run, five alternating
// ones 4.
int Criterion_Runs::CriticalRegionKind() const { return kTwoTails; }

namespace {
CriterionRegistrar registrar(new Criterion_Runs);
}  // namespace
